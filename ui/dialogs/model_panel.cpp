#include "ui/dialogs/model_panel.h"

#include <QtGui/QScreen>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "core/errors.h"
#include "core/input_fields.h"
#include "core/messages.h"
#include "core/mobility.h"
#include "core/number_text.h"
#include "ui/texts/display_text.h"

namespace pnj {
namespace {

QString FieldText(double value, char decimalSymbol) {
  return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(decimalSymbol));
}

std::span<const TDopantPreset> DopantPresetsFor(const std::string& materialKey) {
  return DopantPresets(materialKey);
}

}  // namespace

TModelPanel::TModelPanel(std::function<void(const TModel&)> apply,
                         std::function<void(const TDopantPreset&)> chooseDopant, QWidget* parent)
    : QWidget(parent, Qt::Tool), apply_(std::move(apply)), chooseDopant_(std::move(chooseDopant)) {
  setWindowTitle(tr("モデル"));
  auto* form = new QFormLayout();
  presetBox = new QComboBox(this);
  for (const TModel& preset : ModelPresets())
    presetBox->addItem(MaterialDisplayName(preset.material), QString::fromStdString(preset.material.key));
  form->addRow(tr("材料"), presetBox);
  const auto addEdit = [&](const char* caption) {
    auto* edit = new QLineEdit(this);
    form->addRow(QString::fromUtf8(caption), edit);
    return edit;
  };
  gapEdit = addEdit("Eg(0) [eV]");
  alphaEdit = addEdit("α [eV/K]");
  betaEdit = addEdit("β [K]");
  electronMassEdit = addEdit("m_e / m0");
  holeMassEdit = addEdit("m_h / m0");
  statisticsBox = new QComboBox(this);
  for (TStatistics s : {TStatistics::Boltzmann, TStatistics::FermiDirac})
    statisticsBox->addItem(StatisticsDisplayName(s), static_cast<int>(s));
  form->addRow(tr("統計"), statisticsBox);
  donorDegeneracyEdit = addEdit("g_d");
  acceptorDegeneracyEdit = addEdit("g_a");
  depthLoweringBox = new QCheckBox(this);
  form->addRow(tr("ドーパント準位の濃度依存"), depthLoweringBox);
  electronMobilityEdit = addEdit("μn(300 K) [cm²/Vs]");
  electronExponentEdit = addEdit("αn (μ ∝ T^-α)");
  holeMobilityEdit = addEdit("μp(300 K) [cm²/Vs]");
  holeExponentEdit = addEdit("αp");
  hallFactorEdit = addEdit("r_H");
  scatteringLabel = new QLabel(this);
  form->addRow(tr("不純物散乱"), scatteringLabel);
  dopantBox = new QComboBox(this);
  dopantLabel = new QLabel(this);
  form->addRow(dopantLabel, dopantBox);
  dopantNoteLabel = new QLabel(this);
  dopantNoteLabel->setWordWrap(true);
  dopantNoteLabel->hide();
  problemLabel = new QLabel(this);
  problemLabel->setWordWrap(true);
  problemLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
  mobilitySection = new TMobilitySection(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(mobilitySection);
  layout->addWidget(dopantNoteLabel);
  layout->addWidget(problemLabel);
  connect(mobilitySection, &TMobilitySection::Edited, this, [this](QLineEdit* field) {
    lastEdited_ = field;
    ApplyFields();
  });

  connect(presetBox, &QComboBox::activated, this, [this](int index) {
    const std::string key = presetBox->itemData(index).toString().toStdString();
    if (const auto preset = FindModelPreset(key)) {
      const bool switched = key != shownMaterial_;
      Fill(*preset);
      ApplyFields();
      if (switched) SetCommonDopants(key);
    }
  });
  connect(dopantBox, &QComboBox::activated, this, [this](int index) {
    const auto dopants = DopantPresetsFor(presetBox->currentData().toString().toStdString());
    if (index >= 1 && static_cast<std::size_t>(index) <= dopants.size()) chooseDopant_(dopants[index - 1]);
  });
  for (QLineEdit* edit : {gapEdit, alphaEdit, betaEdit, electronMassEdit, holeMassEdit, donorDegeneracyEdit,
                          acceptorDegeneracyEdit, electronMobilityEdit, electronExponentEdit,
                          holeMobilityEdit, holeExponentEdit, hallFactorEdit}) {
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
      if (filling_) return;
      lastEdited_ = edit;
      ApplyFields();
    });
  }
  connect(statisticsBox, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) ApplyFields();
  });
  connect(depthLoweringBox, &QCheckBox::toggled, this, [this] {
    if (!filling_) ApplyFields();
  });
  Fill(DefaultModel());
}

void TModelPanel::SetCommonDopants(const std::string& materialKey) {
  const auto dopants = DopantPresetsFor(materialKey);
  if (materialKey == "default") {
    // Back to the fixed model: its own start-up depths (39 and 45 meV), so that it draws as it always has.
    const double donor = std::stod(kInputFields[0].defaultText),
                 acceptor = std::stod(kInputFields[2].defaultText);
    chooseDopant_({"", true, donor});
    chooseDopant_({"", false, acceptor});
    dopantNoteLabel->setText(
        tr("深さを固定モデルの値 (ΔEd1 %1 meV、ΔEa1 %2 meV) に戻しました").arg(donor).arg(acceptor));
    dopantNoteLabel->show();
    return;
  }
  if (dopants.empty()) {
    dopantNoteLabel->hide();
    return;
  }
  QStringList chosen;
  for (const bool donor : {true, false}) {
    const auto first = std::find_if(dopants.begin(), dopants.end(),
                                    [donor](const TDopantPreset& d) { return d.donor == donor; });
    if (first == dopants.end()) continue;
    chooseDopant_(*first);
    chosen << QStringLiteral("%1 (%2 meV)").arg(QString::fromUtf8(first->element)).arg(first->depthMeV);
  }
  dopantNoteLabel->setText(tr("深さを %1 の代表的なドーパント %2 にしました")
                               .arg(MaterialDisplayName(FindModelPreset(materialKey)->material))
                               .arg(chosen.join(tr("、"))));
  dopantNoteLabel->show();
}

void TModelPanel::FillDopants() {
  const auto dopants = DopantPresetsFor(presetBox->currentData().toString().toStdString());
  dopantBox->clear();
  dopantBox->addItem(QStringLiteral("—"));
  for (const TDopantPreset& dopant : dopants) {
    dopantBox->addItem(
        QStringLiteral("%1 (%2, %3 meV)")
            .arg(QString::fromUtf8(dopant.element), dopant.donor ? tr("ドナー") : tr("アクセプタ"))
            .arg(dopant.depthMeV));
  }
  dopantBox->setVisible(!dopants.empty());
  dopantLabel->setVisible(!dopants.empty());
  // Named by its material; the fixed model's dopants are silicon's.
  const auto preset = FindModelPreset(presetBox->currentData().toString().toStdString());
  const QString material = !preset || preset->material.key == "default"
                               ? QStringLiteral("Si")
                               : MaterialDisplayName(preset->material);
  dopantLabel->setText(tr("%1 のドーパント").arg(material));
}

void TModelPanel::Mark(QLineEdit* field) {
  if (marked_ == field) return;
  if (marked_ != nullptr) marked_->setStyleSheet({});
  marked_ = field;
  if (marked_ != nullptr) marked_->setStyleSheet(QStringLiteral("background: #ffd8d8;"));
}

void TModelPanel::ShowBeside(const QWidget& window) {
  adjustSize();
  const QRect frame = window.frameGeometry();
  const QScreen* screen = window.screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : frame;
  const QSize size = frameGeometry().size();
  // Right of the window if it fits, else left of it, else over its right edge; never off the screen.
  int x = frame.right() + 1;
  if (x + size.width() > room.right() + 1) x = frame.left() - size.width();
  x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - size.width()));
  const int y = std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  move(x, y);
  show();
  raise();
}

void TModelPanel::Fill(const TModel& model) {
  filling_ = true;
  shownMaterial_ = model.material.key;
  const int preset = presetBox->findData(QString::fromStdString(model.material.key));
  if (preset >= 0) presetBox->setCurrentIndex(preset);
  FillDopants();
  const TMaterial& m = model.material;
  for (auto [edit, value] :
       {std::pair{gapEdit, m.bandGapAtZero}, std::pair{alphaEdit, m.varshniAlpha},
        std::pair{betaEdit, m.varshniBeta}, std::pair{electronMassEdit, m.electronMassRatio},
        std::pair{holeMassEdit, m.holeMassRatio}, std::pair{donorDegeneracyEdit, model.donorDegeneracy},
        std::pair{acceptorDegeneracyEdit, model.acceptorDegeneracy},
        std::pair{electronMobilityEdit, m.mobility.electrons.lattice300},
        std::pair{electronExponentEdit, m.mobility.electrons.latticeExponent},
        std::pair{holeMobilityEdit, m.mobility.holes.lattice300},
        std::pair{holeExponentEdit, m.mobility.holes.latticeExponent},
        std::pair{hallFactorEdit, m.mobility.hallFactor}})
    edit->setText(FieldText(value, decimalSymbol_));
  mobilitySection->Fill(m.mobility, decimalSymbol_);
  scatteringLabel->setText(mobilitySection->scatteringBox->currentText());
  statisticsBox->setCurrentIndex(statisticsBox->findData(static_cast<int>(model.statistics)));
  depthLoweringBox->setChecked(model.dopingDependentDepths);
  problemLabel->clear();
  Mark(nullptr);
  filling_ = false;
}

bool TModelPanel::ApplyFields() {
  const auto preset = FindModelPreset(presetBox->currentData().toString().toStdString());
  TModel model = preset.value_or(DefaultModel());
  TMaterial& m = model.material;
  const auto fieldError = [this](QLineEdit* edit, const QString& caption, const QString& text) {
    // Named by its row, so the user sees which box to mend.
    problemLabel->setText(caption.isEmpty() ? text : QStringLiteral("%1: %2").arg(caption, text));
    if (mobilitySection->Caption(edit) == caption && !caption.isEmpty()) mobilitySection->SetOpen(true);
    Mark(edit);
    return false;
  };
  QString error;
  if (QLineEdit* bad = mobilitySection->Read(m.mobility, decimalSymbol_, error))
    return fieldError(bad, mobilitySection->Caption(bad), error);
  scatteringLabel->setText(mobilitySection->scatteringBox->currentText());
  const struct {
    QLineEdit* edit;
    double* value;
  } fields[] = {{gapEdit, &m.bandGapAtZero},
                {alphaEdit, &m.varshniAlpha},
                {betaEdit, &m.varshniBeta},
                {electronMassEdit, &m.electronMassRatio},
                {holeMassEdit, &m.holeMassRatio},
                {donorDegeneracyEdit, &model.donorDegeneracy},
                {acceptorDegeneracyEdit, &model.acceptorDegeneracy},
                {electronMobilityEdit, &m.mobility.electrons.lattice300},
                {electronExponentEdit, &m.mobility.electrons.latticeExponent},
                {holeMobilityEdit, &m.mobility.holes.lattice300},
                {holeExponentEdit, &m.mobility.holes.latticeExponent},
                {hallFactorEdit, &m.mobility.hallFactor}};
  for (const auto& field : fields) {
    try {
      *field.value = ParseNumberText(field.edit->text().toStdString(), decimalSymbol_);
    } catch (const Exception& e) {
      const auto* form = static_cast<QFormLayout*>(layout()->itemAt(0)->layout());
      const auto* label = qobject_cast<QLabel*>(form->labelForField(field.edit));
      return fieldError(field.edit, label != nullptr ? label->text() : QString(),
                        QString::fromStdString(ErrorDisplayText(DisplayText(e.Error()).toStdString())));
    }
  }
  model.statistics = static_cast<TStatistics>(statisticsBox->currentData().toInt());
  model.dopingDependentDepths = depthLoweringBox->isChecked();
  if (const TModelProblem problem = CheckModel(model); problem != TModelProblem::None) {
    problemLabel->setText(ModelProblemDisplayText(problem));
    // The box at fault: the first of the boxes the problem concerns that holds a bad value.
    const auto bad = [](double v) { return !(v > 0); };
    QLineEdit* field = nullptr;
    switch (problem) {
      case TModelProblem::DegeneracyNotPositive:
        field = bad(model.donorDegeneracy) ? donorDegeneracyEdit : acceptorDegeneracyEdit;
        break;
      case TModelProblem::MassNotPositive:
        field = bad(m.electronMassRatio) ? electronMassEdit : holeMassEdit;
        break;
      case TModelProblem::VarshniOutOfRange:
        field = m.varshniAlpha < 0 ? alphaEdit : betaEdit;
        break;
      case TModelProblem::GapNotPositive:
      case TModelProblem::None:
        field = gapEdit;
        break;
    }
    Mark(field);
    return false;
  }
  if (QLineEdit* bad = mobilitySection->Problem(m.mobility, lastEdited_, error)) {
    problemLabel->setText(error);
    mobilitySection->SetOpen(true);
    Mark(bad);
    return false;
  }
  if (!IsValidMobilityModel(m.mobility)) {
    problemLabel->setText(
        tr("移動度と r_H は正の数、指数は有限の数にしてください (Arora のモデルでは μ が最小移動度 %1 / %2 "
           "cm²/Vs より大きいこと)")
            .arg(m.mobility.electrons.minimum300)
            .arg(m.mobility.holes.minimum300));
    const TMobilityModel& mu = m.mobility;
    const bool electronsBad = !IsValidMobilityModel(
        TMobilityModel{mu.impurityScattering, mu.electrons, mu.electrons, mu.relativePermittivity, 1});
    QLineEdit* field = hallFactorEdit;
    if (electronsBad) {
      field = std::isfinite(mu.electrons.latticeExponent) ? electronMobilityEdit : electronExponentEdit;
    } else if (!IsValidMobilityModel(
                   TMobilityModel{mu.impurityScattering, mu.holes, mu.holes, mu.relativePermittivity, 1})) {
      field = std::isfinite(mu.holes.latticeExponent) ? holeMobilityEdit : holeExponentEdit;
    }
    Mark(field);
    return false;
  }
  Mark(nullptr);
  // Numbers changed from the preset's make a material of the user's own.
  if (preset && model.material != preset->material) {
    m.key = "custom";
    m.name = "ユーザー定義";
  }
  problemLabel->clear();
  apply_(model);
  return true;
}

}  // namespace pnj

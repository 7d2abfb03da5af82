#include "ui/dialogs/mobility_section.h"

#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "ui/texts/display_text.h"

namespace pnj {

namespace {

// Caughey–Thomas reads the rows Arora reads (μmin, Nref, a).
bool Uses(TImpurityScattering scattering, TImpurityScattering rowUsedBy) {
  return scattering == rowUsedBy ||
         (scattering == TImpurityScattering::CaugheyThomas && rowUsedBy == TImpurityScattering::Arora);
}

}  // namespace

TMobilitySection::TMobilitySection(QWidget* parent) : QWidget(parent) {
  setObjectName("MobilitySection");
  toggle = new QToolButton(this);
  toggle->setText(tr("不純物散乱の詳細…"));
  toggle->setCheckable(true);
  toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toggle->setArrowType(Qt::RightArrow);
  toggle->setAutoRaise(true);
  body = new QWidget(this);
  // A grid, not a form: the panel's one form holds the rows that are always shown.
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(12, 0, 0, 0);
  scatteringBox = new QComboBox(body);
  scatteringBox->addItem(QStringLiteral("Arora, Hauser, Roulston (1982)"),
                         static_cast<int>(TImpurityScattering::Arora));
  scatteringBox->addItem(QStringLiteral("Conwell–Weisskopf + Matthiessen"),
                         static_cast<int>(TImpurityScattering::ConwellWeisskopf));
  scatteringBox->addItem(QStringLiteral("Caughey–Thomas"),
                         static_cast<int>(TImpurityScattering::CaugheyThomas));
  grid->addWidget(new QLabel(tr("散乱モデル"), body), 0, 0);
  grid->addWidget(scatteringBox, 0, 1);
  const auto add = [&](const QString& caption, TImpurityScattering usedBy,
                       double& (*value)(TMobilityModel&)) {
    auto* label = new QLabel(caption, body);
    auto* edit = new QLineEdit(body);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    rows_.push_back({label, edit, usedBy, value});
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
      if (!filling_) emit Edited(edit);
    });
    return edit;
  };
  using S = TImpurityScattering;
  electronMinimumEdit = add(QStringLiteral("μn,min(300 K) [cm²/Vs]"), S::Arora,
                            [](TMobilityModel& m) -> double& { return m.electrons.minimum300; });
  holeMinimumEdit = add(QStringLiteral("μp,min(300 K) [cm²/Vs]"), S::Arora,
                        [](TMobilityModel& m) -> double& { return m.holes.minimum300; });
  electronReferenceEdit = add(QStringLiteral("Nref,n(300 K) [cm⁻³]"), S::Arora,
                              [](TMobilityModel& m) -> double& { return m.electrons.referenceDensity; });
  holeReferenceEdit = add(QStringLiteral("Nref,p(300 K) [cm⁻³]"), S::Arora,
                          [](TMobilityModel& m) -> double& { return m.holes.referenceDensity; });
  electronSteepnessEdit = add(QStringLiteral("a_n(300 K)"), S::Arora,
                              [](TMobilityModel& m) -> double& { return m.electrons.steepness; });
  holeSteepnessEdit = add(QStringLiteral("a_p(300 K)"), S::Arora,
                          [](TMobilityModel& m) -> double& { return m.holes.steepness; });
  electronConductivityMassEdit =
      add(tr("伝導度質量 m_n / m0"), S::ConwellWeisskopf,
          [](TMobilityModel& m) -> double& { return m.electrons.conductivityMass; });
  holeConductivityMassEdit = add(tr("伝導度質量 m_p / m0"), S::ConwellWeisskopf,
                                 [](TMobilityModel& m) -> double& { return m.holes.conductivityMass; });
  permittivityEdit = add(QStringLiteral("εr"), S::ConwellWeisskopf,
                         [](TMobilityModel& m) -> double& { return m.relativePermittivity; });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toggle);
  layout->addWidget(body);
  body->hide();
  connect(toggle, &QToolButton::toggled, this, [this](bool open) { SetOpen(open); });
  connect(scatteringBox, &QComboBox::currentIndexChanged, this, [this] {
    ShowRows();
    if (!filling_) emit Edited(nullptr);
  });
  ShowRows();
}

TImpurityScattering TMobilitySection::Scattering() const {
  return static_cast<TImpurityScattering>(scatteringBox->currentData().toInt());
}

void TMobilitySection::ShowRows() {
  for (const TRow& row : rows_) {
    row.label->setVisible(Uses(Scattering(), row.usedBy));
    row.edit->setVisible(Uses(Scattering(), row.usedBy));
  }
  if (window() != nullptr && window()->isVisible()) window()->adjustSize();
}

void TMobilitySection::SetOpen(bool open) {
  toggle->setChecked(open);
  toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  body->setVisible(open);
  // The panel shrinks back when the section closes.
  if (window() != nullptr && window()->isVisible()) window()->adjustSize();
}

void TMobilitySection::Fill(const TMobilityModel& mobility, char decimalSymbol) {
  filling_ = true;
  scatteringBox->setCurrentIndex(scatteringBox->findData(static_cast<int>(mobility.impurityScattering)));
  TMobilityModel copy = mobility;
  for (const TRow& row : rows_)
    row.edit->setText(
        QString::number(row.value(copy), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(decimalSymbol)));
  ShowRows();
  filling_ = false;
}

QLineEdit* TMobilitySection::Read(TMobilityModel& mobility, char decimalSymbol, QString& error) const {
  mobility.impurityScattering = Scattering();
  // Hidden rows too: they hold the other scattering's numbers as filled, kept for a switch back.
  for (const TRow& row : rows_) {
    try {
      row.value(mobility) = ParseNumberText(row.edit->text().toStdString(), decimalSymbol);
    } catch (const Exception& e) {
      error = QString::fromStdString(ErrorDisplayText(DisplayText(e.Error()).toStdString()));
      return row.edit;
    }
  }
  return nullptr;
}

QLineEdit* TMobilitySection::Problem(const TMobilityModel& mobility, const QLineEdit* lastEdited,
                                     QString& problem) const {
  TMobilityModel copy = mobility;
  for (const TRow& row : rows_) {
    if (!Uses(copy.impurityScattering, row.usedBy)) continue;
    const double value = row.value(copy);
    if (std::isfinite(value) && value > 0) continue;
    // Caughey–Thomas may leave no mobility at the highest doping (Ge's fit has μmin = 0).
    if (copy.impurityScattering == TImpurityScattering::CaugheyThomas && value == 0 &&
        (row.edit == electronMinimumEdit || row.edit == holeMinimumEdit))
      continue;
    problem = tr("%1 は正の数にしてください").arg(row.label->text());
    return row.edit;
  }
  // μmin above μL(300 K): the box just typed in is the one to mend; else the panel's μ box is marked.
  if (copy.impurityScattering != TImpurityScattering::ConwellWeisskopf) {
    for (const auto& [minimum, carrier] :
         {std::pair{electronMinimumEdit, &copy.electrons}, std::pair{holeMinimumEdit, &copy.holes}}) {
      if (lastEdited != minimum || carrier->minimum300 < carrier->lattice300) continue;
      problem = tr("%1 は μ(300 K) の %2 cm²/Vs より小さくしてください")
                    .arg(Caption(minimum))
                    .arg(carrier->lattice300);
      return minimum;
    }
  }
  return nullptr;
}

QString TMobilitySection::Caption(const QLineEdit* field) const {
  for (const TRow& row : rows_)
    if (row.edit == field) return row.label->text();
  return {};
}

}  // namespace pnj

#include "ui/pages/grid_caption.h"

#include "core/calculation_names.h"
#include "ui/texts/display_text.h"

namespace pnj {

QString GridCaptionText(const TInputTexts& texts, const TModel& model) {
  QString label = ModelDisplayLabel(model);
  // The lists leave the fixed model unnamed beside others; alone above a table it is named.
  if (label.isEmpty()) label = MaterialDisplayName(DefaultModel().material);
  return QString::fromStdString(CalculationCaption({texts, label.toStdString()}));
}

TGridCaption::TGridCaption(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  hide();
}

void TGridCaption::SetCaption(const QString& caption) {
  caption_ = caption;
  setToolTip(caption);
  setVisible(!caption.isEmpty());
  Elide();
}

void TGridCaption::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void TGridCaption::Elide() {
  setText(fontMetrics().elidedText(caption_, Qt::ElideRight, contentsRect().width()));
}

}  // namespace pnj

#pragma once

#include <QtWidgets/QLabel>

#include "core/calculation.h"
#include "core/model.h"

namespace pnj {

// "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 (固定モデル)": the inputs as typed and the model,
// named always (the fixed one too), in the window's language.
QString GridCaptionText(const TInputTexts& texts, const TModel& model);

// The line on the result page that names the calculation the grid shows. A label of its own, never a
// cell, so the grid's text, copy and CSV stay the table's. Cut at its right edge with "…" when too
// long; the whole caption is its tooltip. Hidden while the grid shows no calculation.
class TGridCaption : public QLabel {
  Q_OBJECT

 public:
  explicit TGridCaption(QWidget* parent);

  // Empty hides the line.
  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString caption_;
};

}  // namespace pnj

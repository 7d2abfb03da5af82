#pragma once

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <string>

#include "core/temperature_sweep.h"
#include "results/result_table.h"
#include "ui/chart.h"
#include "ui/result_grid.h"
#include "ui/user_dialogs.h"

namespace pnj {

// A push button that also answers Enter when it has the focus; no button is a default button.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  TButton(const QString& caption, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A file dialog's settings and the name last confirmed in it (empty until the first confirmation).
struct TFileDialogState {
  std::string defaultExt = "txt";
  std::string fileName;
};

// The main window: four inputs, five commands, three charts and the result grid on four pages.
// Every control sits at a fixed place; nothing moves when the window is resized.
class TForm1 : public QWidget, private IPlotWriter {
  Q_OBJECT

 public:
  explicit TForm1(IUserDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // Calculate, close, save, load, clear.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();

  const TResultTable& ResultTable() const { return table_; }

  // "画像として保存…" of a chart's context menu: asks for a PNG or SVG name and writes the picture.
  void SaveChartImage(TChart* chart);

  QLabel* Label1;
  QLabel* Ed1;
  QLineEdit* Edit1;
  QLabel* meV;
  QLabel* Nd1;
  QLineEdit* Edit2;
  QLabel* Label2;
  QLabel* Ea1;
  QLineEdit* Edit3;
  QLabel* Label3;
  QLabel* Na1;
  QLineEdit* Edit4;
  QLabel* Label4;
  TButton* Button1;
  TButton* Button2;
  TButton* Button3;
  TButton* Button4;
  TButton* Button5;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  TChart* Chart1;
  TChart* Chart2;
  TChart* Chart3;
  TStringGrid* StringGrid1;
  TFileDialogState OpenDialog1;
  TFileDialogState SaveDialog1;

 protected:
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int AddPlotPoint(int series, double x, double y, const std::string& label, std::uint32_t colour) override;

  // Runs a command; an error that leaves it is shown by the error display, after what the command
  // had already changed has been brought to the screen.
  void RunCommand(const std::function<void()>& command);
  void ShowChanges();
  void ShowErrorDisplay(const std::string& message);
  void ReadRegionalSettings();
  void FitOuterSize();

  IUserDialogs& dialogs_;
  TResultTable table_;
  bool outerSizeFitted_ = false;
  std::string lastImageFileName_;  // the last chart picture written, empty until one was
};

// The window font: a Japanese UI font at 12 pixels.
QFont WindowFont();

}  // namespace pnj

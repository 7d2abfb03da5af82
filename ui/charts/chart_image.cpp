#include "ui/charts/chart_image.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtSvg/QSvgGenerator>
#include <QtWidgets/QGraphicsView>

namespace pnj {
namespace {

constexpr int kPngScale = 2;
constexpr int kScreenDotsPerInch = 96;
constexpr double kMetresPerInch = 0.0254;

std::string CannotSave(const QString& reason) {
  return QCoreApplication::translate("pnj::ChartImage", "画像を保存できませんでした: %1")
      .arg(reason)
      .toStdString();
}

// Why fileName cannot be written, in the user's terms.
std::string WriteFailure(const QString& fileName) {
  const QFileInfo target(fileName);
  if (target.isDir())
    return CannotSave(QCoreApplication::translate("pnj::ChartImage", "「%1」はフォルダです").arg(fileName));
  if (!target.dir().exists()) {
    return CannotSave(QCoreApplication::translate("pnj::ChartImage", "フォルダ「%1」がありません")
                          .arg(QDir::toNativeSeparators(target.path())));
  }
  return CannotSave(QCoreApplication::translate("pnj::ChartImage", "「%1」に書き込めません").arg(fileName));
}

bool WritePng(QGraphicsView& view, QSaveFile& file) {
  const QSize size = view.viewport()->size();
  QImage image(size * kPngScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kPngScale);
  const int dotsPerMetre = static_cast<int>(kPngScale * kScreenDotsPerInch / kMetresPerInch + 0.5);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(view.palette().color(QPalette::Window));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  view.render(&painter, QRectF(QPointF(), size), QRect(QPoint(), size));
  painter.end();
  QImageWriter writer(&file, "png");
  return writer.write(image);
}

bool WriteSvg(QGraphicsView& view, QSaveFile& file) {
  const QSize size = view.viewport()->size();
  QSvgGenerator generator;
  generator.setOutputDevice(&file);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(), size));
  generator.setResolution(kScreenDotsPerInch);
  generator.setTitle(QStringLiteral("TChart"));
  QPainter painter;
  if (!painter.begin(&generator)) return false;
  view.render(&painter, QRectF(QPointF(), size), QRect(QPoint(), size));
  return painter.end() && file.error() == QFileDevice::NoError;
}

}  // namespace

std::optional<TImageFormat> ImageFormatFor(const std::string& fileName) {
  const QString suffix = QFileInfo(QString::fromStdString(fileName)).suffix().toLower();
  if (suffix == QStringLiteral("png")) return TImageFormat::Png;
  if (suffix == QStringLiteral("svg")) return TImageFormat::Svg;
  return std::nullopt;
}

std::optional<std::string> SaveViewImage(QGraphicsView& view, const std::string& fileName) {
  const auto format = ImageFormatFor(fileName);
  if (!format)
    return CannotSave(
        QCoreApplication::translate("pnj::ChartImage", "ファイル名の拡張子は .png か .svg にしてください"));
  const QString name = QString::fromStdString(fileName);
  if (QFileInfo(name).isDir()) return WriteFailure(name);
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return WriteFailure(name);
  const bool written = *format == TImageFormat::Png ? WritePng(view, file) : WriteSvg(view, file);
  if (!written) {
    file.cancelWriting();
    return WriteFailure(name);
  }
  if (!file.commit()) return WriteFailure(name);
  return std::nullopt;
}

}  // namespace pnj

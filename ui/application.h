#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>

namespace pnj {

// The application title from the executable's path: folder removed, cut at the first ".", every
// character after the first in lower case ("/opt/SAMPLE.EXE" -> "Sample").
QString ApplicationTitleFor(const QString& executablePath);

// The program's icon in every size it is drawn at (16 to 256 pixels), for the title bar and taskbar.
QIcon ApplicationIcon();

}  // namespace pnj

#pragma once

#include <QtCore/QString>

namespace pnj {

// The application title from the executable's path: folder removed, cut at the first ".", every
// character after the first in lower case ("/opt/SAMPLE.EXE" -> "Sample").
QString ApplicationTitleFor(const QString& executablePath);

}  // namespace pnj

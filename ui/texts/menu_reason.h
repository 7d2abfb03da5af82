#pragma once

#include <QtCore/QString>
#include <QtGui/QAction>

namespace pnj {

// Enables a menu entry, or greys it out with why in its tooltip (its menu shows tooltips).
void EnableWithReason(QAction* action, bool enabled, const QString& whyNot);

// Why the lab report cannot be saved while no calculation is shown (none yet, or the table was read
// from a results file), in the window's language.
QString NoReportReason();
// Why the workspace cannot be saved while it keeps no calculation.
QString NoWorkspaceReason();
// Why the table cannot be saved as CSV while it is empty.
QString NoCsvReason();

}  // namespace pnj

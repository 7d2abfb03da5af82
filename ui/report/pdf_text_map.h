#pragma once

#include <QtCore/QByteArray>

namespace pnj {

// Qt's PDF writer tells readers the text of each glyph by the first code point, in code order, that the
// font's cmap maps to it. CJK fonts draw a Kangxi radical (U+2F00..) and its ideograph (⼦ U+2F26, 子
// U+5B50) with one glyph, so the radical, lower in code order, is what readers extract and search for.
// This rewrites those entries of the PDF's ToUnicode maps to the ideograph (the radical's compatibility
// decomposition), each four hex digits in place of four, so no offset in the file moves; likewise the
// hyphenation point that shares the glyph of the katakana middle dot. A range of several glyphs given by
// its first code point alone is left as it is.
void MapRadicalsToIdeographs(QByteArray& pdf);

}  // namespace pnj

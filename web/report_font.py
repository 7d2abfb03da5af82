#!/usr/bin/python3
"""The report's font for the page: Noto Sans CJK JP (SIL Open Font License 1.1, Debian's fonts-noto-cjk),
cut down to the characters a report can hold (Latin, Greek, the symbols of its texts, kana and every
character of JIS X 0208, so both levels of kanji) and given quadratic TrueType outlines, which the PDF
writer embeds; the signs of those blocks it lacks (⁺, ⁻) come from DejaVu Sans. Written as a classic script that sets self.pnjReportFont to the font in base64, so that a
page opened from a plain folder (file://), where fetch cannot read files, loads it too.

usage: report_font.py FONT.ttc FALLBACK.ttf OUTPUT.js
"""
import base64
import io
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

# Blocks kept whole: Latin-1, Greek, punctuation, super- and subscripts, letterlike symbols, arrows,
# mathematical operators, box and geometric shapes, CJK symbols, kana and the full-width forms.
BLOCKS = [(0x20, 0x7E), (0xA0, 0xFF), (0x370, 0x3FF), (0x2000, 0x206F), (0x2070, 0x209F), (0x2100, 0x214F),
          (0x2190, 0x21FF), (0x2200, 0x22FF), (0x2460, 0x24FF), (0x2500, 0x25FF), (0x3000, 0x30FF),
          (0xFF00, 0xFFEF)]


def characters():
    points = set()
    for first, last in BLOCKS:
        points.update(range(first, last + 1))
    # Every character of JIS X 0208, read through EUC-JP's two-byte rows.
    for high in range(0xA1, 0xFF):
        for low in range(0xA1, 0xFF):
            try:
                points.update(ord(c) for c in bytes([high, low]).decode('euc_jp'))
            except UnicodeDecodeError:
                pass
    return points


def quadratic(font):
    """CFF outlines to TrueType glyf outlines (cubic curves approximated within one unit)."""
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font['loca'] = newTable('loca')
    font['glyf'] = glyf = newTable('glyf')
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    for table in ('CFF ', 'VORG'):
        if table in font:
            del font[table]
    glyf.compile(font)
    maxp = font['maxp']
    maxp.tableVersion = 0x00010000
    for field in ('maxZones', 'maxTwilightPoints', 'maxStorage', 'maxFunctionDefs', 'maxInstructionDefs',
                  'maxStackElements', 'maxSizeOfInstructions', 'maxComponentElements'):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    post = font['post']
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font.sfntVersion = '\0\1\0\0'


def add_missing(font, fallback_path):
    """The characters of the kept blocks the font lacks (superscript signs, some symbols), taken from
    DejaVu Sans and scaled to the font's units."""
    fallback = TTFont(fallback_path)
    their_map = fallback.getBestCmap()
    our_map = font.getBestCmap()
    scale = font['head'].unitsPerEm / fallback['head'].unitsPerEm
    their_glyphs = fallback.getGlyphSet()
    order = font.getGlyphOrder()
    added = {}
    for first, last in BLOCKS:
        for point in range(first, last + 1):
            if point in our_map or point not in their_map:
                continue
            name = 'fallback%04X' % point
            # Composite glyphs drawn out, since their parts are not in our font.
            recording = DecomposingRecordingPen(their_glyphs)
            their_glyphs[their_map[point]].draw(recording)
            pen = TTGlyphPen(None)
            recording.replay(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
            font['glyf'].glyphs[name] = pen.glyph()
            width, _ = fallback['hmtx'].metrics[their_map[point]]
            font['hmtx'].metrics[name] = (round(width * scale), 0)
            if 'vmtx' in font:
                font['vmtx'].metrics[name] = (font['head'].unitsPerEm, 0)
            order.append(name)
            added[point] = name
    font.setGlyphOrder(order)
    font['glyf'].glyphOrder = order
    for table in font['cmap'].tables:
        if table.isUnicode():
            table.cmap.update(added)
    font['maxp'].numGlyphs = len(order)


def main(source, fallback, output):
    font = TTFont(source, fontNumber=0)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.glyph_names = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters())
    subsetter.subset(font)
    quadratic(font)
    add_missing(font, fallback)
    data = io.BytesIO()
    font.save(data)
    with open(output, 'w', encoding='ascii') as out:
        out.write('// Noto Sans CJK JP, SIL Open Font License 1.1 (Debian fonts-noto-cjk), cut down for the report,\n'
                  '// with the few signs it lacks from DejaVu Sans (Bitstream Vera licence, Debian fonts-dejavu-core).\n')
        out.write('self.pnjReportFont = "' + base64.b64encode(data.getvalue()).decode('ascii') + '";\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], sys.argv[3])

#!/usr/bin/python3
"""Builds the notation face Dravik12 from the outlines of Bravura (SIL Open Font License 1.1).

  make_dravik12.py verify PACKAGE.tgz INTEGRITY_FILE
      checks the npm package against the committed sha512 integrity;
  make_dravik12.py build SOURCE.otf METADATA.json GLYPHS.tsv GLYPH_TABLE.h OUTPUT.ttf
      writes the TrueType face.

Every code of the glyph table in GLYPH_TABLE.h, and the two metronome notes, must have a row in
GLYPHS.tsv, and every row must name glyphs that the source has; otherwise nothing is written and
the exit code is 1. Staff space: 75/440 em. The source draws 250 units to the space, so its
outlines are kept at their size and the em is 1467 units.
"""

import base64
import csv
import hashlib
import json
import re
import sys
from fractions import Fraction

SPACE = 250  # font units per staff space
UNITS_PER_EM = 1467  # 250 * 440 / 75, rounded
STEM = 0.12  # stem thickness of the source, in spaces
GAP = 0.08  # between the parts of a bracketed accidental
FAMILY = "Dravik12"
METRONOME_CODES = (0x3E, 0x40)
SOURCE_NOTICE = ('Copyright \u00a9 2021, Steinberg Media Technologies GmbH (http://www.steinberg.net/), '
                 'with Reserved Font Name "Bravura". Dravik12 is derived from Bravura 1.392.')
LICENCE = 'This Font Software is licensed under the SIL Open Font License, Version 1.1.'
LICENCE_URL = 'http://scripts.sil.org/OFL'

# Names under which the source's metadata keeps the anchors used here.
HEAD_NAMES = {0xE0A4: 'noteheadBlack', 0xE0A3: 'noteheadHalf'}
SLASH_FLAG = {'up': 'flag8thUp', 'down': 'flag8thDown'}


class BuildError(Exception):
    pass


def verify(package, integrity_file):
    with open(integrity_file, encoding='utf-8') as f:
        expected = f.read().strip()
    if not expected.startswith('sha512-'):
        raise BuildError(f'{integrity_file}: not a sha512 integrity')
    with open(package, 'rb') as f:
        actual = 'sha512-' + base64.b64encode(hashlib.sha512(f.read()).digest()).decode('ascii')
    if actual != expected:
        raise BuildError(f'{package}: digest {actual} differs from the committed {expected}')


def read_glyph_table(header):
    with open(header, encoding='utf-8') as f:
        text = f.read()
    match = re.search(r'aszDravik\[[^\]]*\]\s*=\s*\{([^}]*)\}', text)
    if not match:
        raise BuildError(f'{header}: no glyph table')
    return [int(token, 16) for token in re.findall(r'0x([0-9A-Fa-f]{2})', match.group(1))]


def read_rows(path):
    rows = {}
    with open(path, encoding='utf-8', newline='') as f:
        lines = [line for line in f if not line.startswith('#')]
    for row in csv.DictReader(lines, delimiter='\t'):
        code = int(row['code'], 16)
        if code in rows:
            raise BuildError(f'code {code:02X} has two rows')
        rows[code] = row
    return rows


def number(text):
    return float(Fraction(text)) if text else 0.0


class Outline:
    """Contours in font units, recorded so that they can be measured, moved and replayed."""

    def __init__(self):
        from fontTools.pens.recordingPen import RecordingPen
        self.pen = RecordingPen()

    def add(self, glyph, transform):
        from fontTools.pens.transformPen import TransformPen
        glyph.draw(TransformPen(self.pen, transform))

    def add_polygon(self, points):
        """Points in spaces, counter-clockwise for ink as the source's contours run."""
        self.pen.moveTo((points[0][0] * SPACE, points[0][1] * SPACE))
        for x, y in points[1:]:
            self.pen.lineTo((x * SPACE, y * SPACE))
        self.pen.closePath()

    def bounds(self):
        from fontTools.pens.boundsPen import BoundsPen
        pen = BoundsPen(None)
        self.pen.replay(pen)
        if pen.bounds is None:
            raise BuildError('a glyph without ink')
        return pen.bounds

    def moved(self, dx, dy):
        from fontTools.pens.transformPen import TransformPen
        result = Outline()
        self.pen.replay(TransformPen(result.pen, (1, 0, 0, 1, dx, dy)))
        return result

    def to_ttglyph(self):
        from fontTools.pens.cu2quPen import Cu2QuPen
        from fontTools.pens.ttGlyphPen import TTGlyphPen
        pen = TTGlyphPen(None)
        # The source's contours run the PostScript way; TrueType wants them reversed.
        self.pen.replay(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        return pen.glyph()


class Builder:
    def __init__(self, otf, metadata):
        from fontTools.ttLib import TTFont
        self.source = TTFont(otf)
        self.glyphs = self.source.getGlyphSet()
        self.cmap = self.source.getBestCmap()
        with open(metadata, encoding='utf-8') as f:
            self.anchors = json.load(f)['glyphsWithAnchors']

    def glyph(self, point):
        name = self.cmap.get(point)
        if name is None:
            raise BuildError(f'the source has no glyph U+{point:04X}')
        return self.glyphs[name]

    def part(self, point, scale=1.0, dx=0.0, dy=0.0):
        outline = Outline()
        outline.add(self.glyph(point), (scale, 0, 0, scale, dx, dy))
        return outline

    def build(self, row):
        """The outline and its advance (font units) of one row."""
        points = [int(p, 16) for p in row['source'].split()] if row['source'] != '-' else []
        kind, _, argument = row['parts'].partition(':')
        scale_text = row['scale']
        advance = None
        keep_x = False

        if kind in ('single', 'flag', 'wave'):
            self.expect(points, 1, row)
            scale = self.scale(scale_text, points[0])
            outline = self.part(points[0], scale)
            keep_x = kind != 'single'
            if kind == 'wave':
                advance = self.glyph(points[0]).width * scale
        elif kind == 'parens':
            self.expect(points, 3, row)
            scale = number(scale_text)
            outline, x = Outline(), 0.0
            for point in points:
                piece = self.part(point, scale)
                left, _, right, _ = piece.bounds()
                outline.pen.value += piece.moved(x - left, 0).pen.value
                x += right - left + GAP * SPACE * scale
        elif kind == 'above':
            self.expect(points, 2, row)
            scale = number(scale_text)
            outline = self.part(points[0], scale)
            left, _, right, top = outline.bounds()
            mark = self.part(points[1], scale * number(argument))
            m_left, m_bottom, m_right, _ = mark.bounds()
            dx = (left + right) / 2 - (m_left + m_right) / 2
            dy = top + 0.25 * SPACE * scale - m_bottom
            outline.pen.value += mark.moved(dx, dy).pen.value
        elif kind == 'slash':
            self.expect(points, 2, row)
            scale = number(scale_text)
            flag = self.part(points[0], 1.0)
            _, bottom, _, top = flag.bounds()
            direction = 'up' if points[1] == 0xE564 else 'down'
            anchors = self.anchors[SLASH_FLAG[direction]]
            # The slash sits where the source puts it on an eighth flag, measured from the end of
            # the flag at the stem, so that it crosses every flag at the same place.
            ref_point = 0xE240 if direction == 'up' else 0xE241
            _, ref_bottom, _, ref_top = self.part(ref_point).bounds()
            if direction == 'up':
                ax, ay = anchors['graceNoteSlashSW']
                dy = ay * SPACE - ref_top + top
            else:
                ax, ay = anchors['graceNoteSlashNW']
                dy = ay * SPACE - ref_bottom + bottom
            flag.pen.value += self.part(points[1], 1.0, ax * SPACE, dy).pen.value
            outline = self.scaled(flag, scale)
            keep_x = True
        elif kind == 'upright':
            self.expect(points, 1, row)
            length, width = (float(v) for v in argument.split(','))
            glyph = self.glyph(points[0])
            period = glyph.width
            stretch = length * SPACE / (2 * period)
            outline = Outline()
            for k in range(2):
                # Turned a quarter to the left: the wave runs upwards from the baseline.
                outline.add(glyph, (0, stretch, -1, 0, 0, k * period * stretch))
            left, _, right, _ = outline.bounds()
            outline = outline.moved(width * SPACE / 2 - (left + right) / 2, 0)
            advance = width * SPACE
            keep_x = True
        elif kind == 'note':
            self.expect(points, 1, row)
            scale = self.scale(scale_text, points[0])
            raise_by = number(row['raise'])
            outline = self.part(points[0], scale)
            stem_x, stem_y = self.anchors[HEAD_NAMES[points[0]]]['stemUpSE']
            right = stem_x * scale
            left = right - STEM
            stem_top = number(argument) - raise_by
            outline.add_polygon([(left, stem_y * scale), (right, stem_y * scale), (right, stem_top), (left, stem_top)])
            advance = left * SPACE
            keep_x = True
        elif kind == 'square':
            self.expect(points, 0, row)
            outline = Outline()
            size, line = 0.6, 0.08
            outline.add_polygon([(0, 0), (size, 0), (size, size), (0, size)])
            outline.add_polygon([(line, line), (line, size - line), (size - line, size - line), (size - line, line)])
        elif kind in ('mark-up', 'mark-down'):
            self.expect(points, 0, row)
            outline = Outline()
            if kind == 'mark-up':
                outline.add_polygon([(0, 0), (0.8, 0), (0.4, 0.7)])
            else:
                outline.add_polygon([(0, 0.7), (0.4, 0), (0.8, 0.7)])
        else:
            raise BuildError(f'code {row["code"]}: unknown parts "{row["parts"]}"')

        if kind not in ('note',):
            outline = self.raised(outline, row['raise'])
        else:
            outline = outline.moved(0, number(row['raise']) * SPACE)
        left, _, right, _ = outline.bounds()
        if not keep_x:
            outline = outline.moved(-left, 0)
            right -= left
        if advance is None:
            advance = right
        return outline, int(round(advance))

    @staticmethod
    def expect(points, count, row):
        if len(points) != count:
            raise BuildError(f'code {row["code"]}: "{row["parts"]}" takes {count} source glyphs')

    def scale(self, text, point):
        if text.startswith('w'):
            left, _, right, _ = self.part(point).bounds()
            return number(text[1:]) * SPACE / (right - left)
        return number(text)

    @staticmethod
    def scaled(outline, scale):
        from fontTools.pens.transformPen import TransformPen
        result = Outline()
        outline.pen.replay(TransformPen(result.pen, (scale, 0, 0, scale, 0, 0)))
        return result

    @staticmethod
    def raised(outline, text):
        match = re.fullmatch(r'(top|bottom|centre)?([+-]?[0-9./]+)?', text)
        if not match or not text:
            raise BuildError(f'raise "{text}" is not understood')
        _, bottom, _, top = outline.bounds()
        edge = {'top': top, 'bottom': bottom, 'centre': (top + bottom) / 2, None: 0}[match.group(1)]
        return outline.moved(0, number(match.group(2)) * SPACE - edge)


def build(otf, metadata, table_tsv, header, output):
    from fontTools.fontBuilder import FontBuilder
    from fontTools.ttLib.tables._g_l_y_f import Glyph

    codes = read_glyph_table(header)
    if len(codes) != len(set(codes)):
        raise BuildError(f'{header}: a code appears twice in the glyph table')
    rows = read_rows(table_tsv)
    wanted = codes + list(METRONOME_CODES)
    for index, code in enumerate(codes):
        row = rows.get(code)
        if row is None:
            raise BuildError(f'code {code:02X} (glyph {index}) has no row')
        if row['index'] != str(index):
            raise BuildError(f'code {code:02X}: row says glyph {row["index"]}, the table {index}')
    for code in METRONOME_CODES:
        if code not in rows:
            raise BuildError(f'code {code:02X} has no row')
    extra = sorted(set(rows) - set(wanted))
    if extra:
        raise BuildError('rows for codes that nothing draws: ' + ' '.join(f'{c:02X}' for c in extra))

    builder = Builder(otf, metadata)
    order = ['.notdef']
    glyphs = {'.notdef': Glyph()}
    metrics = {'.notdef': (UNITS_PER_EM // 2, 0)}
    cmap = {}
    y_min = y_max = 0
    for code in sorted(wanted):
        name = f'dravik{code:02X}'
        outline, advance = builder.build(rows[code])
        glyph = outline.to_ttglyph()
        order.append(name)
        glyphs[name] = glyph
        cmap[0xF000 + code] = name
        _, bottom, _, top = outline.bounds()
        y_min, y_max = min(y_min, bottom), max(y_max, top)
        metrics[name] = (advance, 0)

    font = FontBuilder(UNITS_PER_EM, isTTF=True)
    font.setupGlyphOrder(order)
    font.setupCharacterMap(cmap)
    font.setupGlyf(glyphs)
    glyf = font.font['glyf']
    for name in order:
        metrics[name] = (metrics[name][0], getattr(glyf[name], 'xMin', 0))
    font.setupHorizontalMetrics(metrics)
    # Ascent one em and descent a quarter em, the cell that top and bottom alignment assume.
    font.setupHorizontalHeader(ascent=UNITS_PER_EM, descent=-(UNITS_PER_EM // 4))
    font.setupNameTable({
        'copyright': SOURCE_NOTICE,
        'familyName': FAMILY,
        'styleName': 'Regular',
        'uniqueFontIdentifier': f'{FAMILY} 1.0',
        'fullName': FAMILY,
        'version': 'Version 1.0',
        'psName': FAMILY,
        'licenseDescription': LICENCE,
        'licenseInfoURL': LICENCE_URL,
        'typographicFamily': FAMILY,
        'typographicSubfamily': 'Regular',
    })
    font.setupOS2(
        sTypoAscender=UNITS_PER_EM, sTypoDescender=-(UNITS_PER_EM // 4), sTypoLineGap=0,
        usWinAscent=int(max(y_max, UNITS_PER_EM)), usWinDescent=int(max(-y_min, UNITS_PER_EM // 4)),
        ulUnicodeRange2=1 << (60 - 32),  # private use area
        ulCodePageRange1=1,
        fsType=0,
        achVendID='VQTV')
    font.setupPost()
    # A fixed date, so that the same sources give the same bytes.
    font.font['head'].created = font.font['head'].modified = 3786480000  # 2024-01-01
    font.save(output)


def main(argv):
    try:
        if len(argv) == 4 and argv[1] == 'verify':
            verify(argv[2], argv[3])
        elif len(argv) == 7 and argv[1] == 'build':
            build(*argv[2:])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except BuildError as error:
        print(f'make_dravik12: {error}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

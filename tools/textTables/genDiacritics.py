#!/usr/bin/env python3
"""Generates the diacritics conversion table of Velkor::CStringAccentsHelper.

This script is the source of truth for vkCore/vkString/Helpers/DiacriticsTable.inc:
edit the data below and run it again (no arguments) to rewrite the table; run it with
--check to test that the committed table is up to date (exit status 1 when not).

Every key lies in KEY_RANGES, every code point of KEY_RANGES has exactly one
replacement in REPLACEMENTS, and each row of REPLACEMENTS states how many keys it has.
"""

import os
import sys

# The code points that are keys of the table (both ends included).
KEY_RANGES = [
    (0x00AA, 0x00AA), (0x00BA, 0x00BA), (0x00C0, 0x00D6), (0x00D8, 0x00F6),
    (0x00F8, 0x0236), (0x0250, 0x02B8), (0x02E1, 0x02E4), (0x1D00, 0x1D25),
    (0x1D2C, 0x1D44), (0x1D46, 0x1D5B), (0x1D62, 0x1D65), (0x1D6B, 0x1D6B),
    (0x1E00, 0x1E9B), (0x1EA0, 0x1EF9), (0x2071, 0x2071), (0x207F, 0x207F),
    (0x212A, 0x212D), (0x212F, 0x2134), (0x213A, 0x213A), (0x2141, 0x2149),
    (0xFB00, 0xFB06), (0xFF21, 0xFF3A), (0xFF41, 0xFF5A),
]

EXPECTED_KEYS = 901

# (replacement, number of keys, code points and ranges of code points)
REPLACEMENTS = [
    ('', 1, "02A8"),
    ('!', 4, "01C0-01C3"),
    ("'", 8, "01BE, 0294-0296, 02A1-02A2, 02E4, 1D24"),
    ("'n", 1, "0149"),
    ('0', 2, "2134, 213A"),
    ('2', 3, "01A7-01A8, 01BB"),
    ('5', 2, "01BC-01BD"),
    ('6', 2, "0184-0185"),
    ('A', 33, "00C0-00C5, 0100, 0102, 0104, 01CD, 01DE, 01E0, 01FA, 0200, 0202, 0226, 1D00, 1D2C, 1E00, 1EA0, 1EA2, 1EA4, 1EA6, 1EA8, 1EAA, 1EAC, 1EAE, 1EB0, 1EB2, 1EB4, 1EB6, 212B, FF21"),
    ('a', 37, "00AA, 00E0-00E5, 0101, 0103, 0105, 01CE, 01DF, 01E1, 01FB, 0201, 0203, 0227, 0250-0252, 1D43-1D44, 1E01, 1E9A, 1EA1, 1EA3, 1EA5, 1EA7, 1EA9, 1EAB, 1EAD, 1EAF, 1EB1, 1EB3, 1EB5, 1EB7, FF41"),
    ('AE', 5, "00C6, 01E2, 01FC, 1D01, 1D2D"),
    ('ae', 5, "00E6, 01E3, 01FD, 1D02, 1D46"),
    ('B', 11, "0181-0182, 0299, 1D03, 1D2E-1D2F, 1E02, 1E04, 1E06, 212C, FF22"),
    ('b', 8, "0180, 0183, 0253, 1D47, 1E03, 1E05, 1E07, FF42"),
    ('C', 11, "00C7, 0106, 0108, 010A, 010C, 0187, 0297, 1D04, 1E08, 212D, FF23"),
    ('c', 9, "00E7, 0107, 0109, 010B, 010D, 0188, 0255, 1E09, FF43"),
    ('D', 15, "00D0, 010E, 0110, 0189-018B, 1D05, 1D30, 1E0A, 1E0C, 1E0E, 1E10, 1E12, 2145, FF24"),
    ('d', 17, "00F0, 010F, 0111, 018C-018D, 01C6, 0221, 0256-0257, 1D48, 1E0B, 1E0D, 1E0F, 1E11, 1E13, 2146, FF44"),
    ('DZ', 4, "01C4-01C5, 01F1-01F2"),
    ('dz', 4, "01F3, 02A3-02A5"),
    ('E', 33, "00C8-00CB, 0112, 0114, 0116, 0118, 011A, 018E-0190, 0204, 0206, 0228, 1D07, 1D31-1D32, 1E14, 1E16, 1E18, 1E1A, 1E1C, 1EB8, 1EBA, 1EBC, 1EBE, 1EC0, 1EC2, 1EC4, 1EC6, 2130, FF25"),
    ('e', 42, "00E8-00EB, 0113, 0115, 0117, 0119, 011B, 01DD, 0205, 0207, 0229, 0258-025E, 029A, 1D08, 1D49-1D4C, 1E15, 1E17, 1E19, 1E1B, 1E1D, 1EB9, 1EBB, 1EBD, 1EBF, 1EC1, 1EC3, 1EC5, 1EC7, 212F, 2147, FF45"),
    ('EZ', 1, "1D23"),
    ('F', 5, "0191, 1E1E, 2131-2132, FF26"),
    ('f', 3, "0192, 1E1F, FF46"),
    ('ff', 3, "FB00, FB03-FB04"),
    ('fi', 1, "FB01"),
    ('fl', 1, "FB02"),
    ('fn', 1, "02A9"),
    ('G', 15, "011C, 011E, 0120, 0122, 0193-0194, 01E4, 01E6, 01F4, 0262, 029B, 1D33, 1E20, 2141, FF27"),
    ('g', 14, "011D, 011F, 0121, 0123, 01E5, 01E7, 01F5, 0260-0261, 0263, 1D4D, 1D51, 1E21, FF47"),
    ('H', 11, "0124, 0126, 021E, 029C, 1D34, 1E22, 1E24, 1E26, 1E28, 1E2A, FF28"),
    ('h', 17, "0125, 0127, 021F, 0265-0267, 02AE-02B1, 1E23, 1E25, 1E27, 1E29, 1E2B, 1E96, FF48"),
    ('hv', 2, "0195, 01F6"),
    ('I', 22, "00CC-00CF, 0128, 012A, 012C, 012E, 0130, 0132, 0196-0197, 01CF, 0208, 020A, 026A, 1D35, 1E2C, 1E2E, 1EC8, 1ECA, FF29"),
    ('i', 25, "00EC-00EF, 0129, 012B, 012D, 012F, 0131, 0133, 01D0, 0209, 020B, 0268-0269, 1D09, 1D4E, 1D62, 1E2D, 1E2F, 1EC9, 1ECB, 2071, 2148, FF49"),
    ('J', 4, "0134, 1D0A, 1D36, FF2A"),
    ('j', 8, "0135, 01F0, 025F, 0284, 029D, 02B2, 2149, FF4A"),
    ('K', 10, "0136, 0198, 01E8, 1D0B, 1D37, 1E30, 1E32, 1E34, 212A, FF2B"),
    ('k', 10, "0137-0138, 0199, 01E9, 029E, 1D4F, 1E31, 1E33, 1E35, FF4B"),
    ('L', 16, "0139, 013B, 013D, 013F, 0141, 029F, 1D0C, 1D25, 1D38, 1E36, 1E38, 1E3A, 1E3C, 2142-2143, FF2C"),
    ('l', 17, "013A, 013C, 013E, 0140, 0142, 019A-019B, 0234, 026B-026D, 02E1, 1E37, 1E39, 1E3B, 1E3D, FF4C"),
    ('Lj', 2, "01C7-01C8"),
    ('lj', 1, "01C9"),
    ('ls', 1, "02AA"),
    ('lz', 2, "026E, 02AB"),
    ('M', 8, "019C, 1D0D, 1D39, 1E3E, 1E40, 1E42, 2133, FF2D"),
    ('m', 10, "026F-0271, 1D1F, 1D50, 1D5A, 1E3F, 1E41, 1E43, FF4D"),
    ('N', 16, "00D1, 0143, 0145, 0147, 019D, 01F8, 0220, 0274, 1D0E, 1D3A-1D3B, 1E44, 1E46, 1E48, 1E4A, FF2E"),
    ('n', 15, "00F1, 0144, 0146, 0148, 019E, 01F9, 0235, 0272-0273, 1E45, 1E47, 1E49, 1E4B, 207F, FF4E"),
    ('NG', 1, "014A"),
    ('ng', 1, "014B"),
    ('NJ', 2, "01CA-01CB"),
    ('nj', 1, "01CC"),
    ('O', 43, "00D2-00D6, 00D8, 014C, 014E, 0150, 0186, 019F-01A0, 01D1, 01EA, 01EC, 01FE, 020C, 020E, 022A, 022C, 022E, 0230, 0298, 1D0F-1D10, 1D3C, 1E4C, 1E4E, 1E50, 1E52, 1ECC, 1ECE, 1ED0, 1ED2, 1ED4, 1ED6, 1ED8, 1EDA, 1EDC, 1EDE, 1EE0, 1EE2, FF2F"),
    ('o', 50, "00BA, 00F2-00F6, 00F8, 014D, 014F, 0151, 01A1, 01D2, 01EB, 01ED, 01FF, 020D, 020F, 022B, 022D, 022F, 0231, 0254, 0275, 0277, 1D11-1D13, 1D16-1D17, 1D52-1D55, 1E4D, 1E4F, 1E51, 1E53, 1ECD, 1ECF, 1ED1, 1ED3, 1ED5, 1ED7, 1ED9, 1EDB, 1EDD, 1EDF, 1EE1, 1EE3, FF4F"),
    ('OE', 2, "0152, 0276"),
    ('oe', 2, "0153, 1D14"),
    ('OI', 1, "01A2"),
    ('oi', 1, "01A3"),
    ('OU', 2, "0222, 1D3D"),
    ('ou', 2, "0223, 1D15"),
    ('P', 6, "01A4, 1D18, 1D3E, 1E54, 1E56, FF30"),
    ('p', 5, "01A5, 1D56, 1E55, 1E57, FF50"),
    ('ph', 1, "0278"),
    ('Q', 1, "FF31"),
    ('q', 2, "02A0, FF51"),
    ('R', 15, "0154, 0156, 0158, 0210, 0212, 0280, 02B6, 1D19-1D1A, 1D3F, 1E58, 1E5A, 1E5C, 1E5E, FF32"),
    ('r', 22, "0155, 0157, 0159, 0211, 0213, 0279-027F, 0281, 02B3-02B5, 1D63, 1E59, 1E5B, 1E5D, 1E5F, FF52"),
    ('S', 12, "015A, 015C, 015E, 0160, 01A9, 0218, 1E60, 1E62, 1E64, 1E66, 1E68, FF33"),
    ('s', 20, "00DF, 015B, 015D, 015F, 0161, 017F, 01AA, 0219, 0282-0283, 0285-0286, 02E2, 1E61, 1E63, 1E65, 1E67, 1E69, 1E9B, FF53"),
    ('st', 2, "FB05-FB06"),
    ('T', 13, "0162, 0164, 0166, 01AC, 01AE, 021A, 1D1B, 1D40, 1E6A, 1E6C, 1E6E, 1E70, FF34"),
    ('t', 16, "0163, 0165, 0167, 01AB, 01AD, 021B, 0236, 0288, 02AD, 1D57, 1E6B, 1E6D, 1E6F, 1E71, 1E97, FF54"),
    ('TH', 1, "1D06"),
    ('Th', 1, "00DE"),
    ('th', 1, "00FE"),
    ('ts', 2, "02A6-02A7"),
    ('U', 33, "00D9-00DC, 0168, 016A, 016C, 016E, 0170, 0172, 01AF, 01D3, 01D5, 01D7, 01D9, 01DB, 0214, 0216, 1D1C, 1D41, 1E72, 1E74, 1E76, 1E78, 1E7A, 1EE4, 1EE6, 1EE8, 1EEA, 1EEC, 1EEE, 1EF0, FF35"),
    ('u', 40, "00F9-00FC, 0169, 016B, 016D, 016F, 0171, 0173, 01B0-01B1, 01D4, 01D6, 01D8, 01DA, 01DC, 0215, 0217, 0289-028B, 1D1D-1D1E, 1D58-1D59, 1D64, 1E73, 1E75, 1E77, 1E79, 1E7B, 1EE5, 1EE7, 1EE9, 1EEB, 1EED, 1EEF, 1EF1, FF55"),
    ('ue', 1, "1D6B"),
    ('V', 5, "01B2, 1D20, 1E7C, 1E7E, FF36"),
    ('v', 6, "028C, 1D5B, 1D65, 1E7D, 1E7F, FF56"),
    ('W', 9, "0174, 1D21, 1D42, 1E80, 1E82, 1E84, 1E86, 1E88, FF37"),
    ('w', 13, "0175, 01BF, 01F7, 028D, 02AC, 02B7, 1E81, 1E83, 1E85, 1E87, 1E89, 1E98, FF57"),
    ('X', 3, "1E8A, 1E8C, FF38"),
    ('x', 4, "02E3, 1E8B, 1E8D, FF58"),
    ('Y', 13, "00DD, 0176, 0178, 01B3, 0232, 028F, 1E8E, 1EF2, 1EF4, 1EF6, 1EF8, 2144, FF39"),
    ('y', 16, "00FD, 00FF, 0177, 01B4, 0233, 0264, 0287, 028E, 02B8, 1E8F, 1E99, 1EF3, 1EF5, 1EF7, 1EF9, FF59"),
    ('YR', 1, "01A6"),
    ('Z', 16, "0179, 017B, 017D, 01B5, 01B7-01B9, 01EE-01EF, 021C, 0224, 1D22, 1E90, 1E92, 1E94, FF3A"),
    ('z', 15, "017A, 017C, 017E, 01B6, 01BA, 021D, 0225, 0290-0293, 1E91, 1E93, 1E95, FF5A"),
]

OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                      "vkCore", "vkString", "Helpers", "DiacriticsTable.inc")


def parse_points(text):
    points = []
    for part in text.split(","):
        part = part.strip()
        if "-" in part:
            first, last = (int(p, 16) for p in part.split("-"))
            if last < first:
                raise ValueError("bad range " + part)
            points.extend(range(first, last + 1))
        else:
            points.append(int(part, 16))
    return points


def build_table():
    table = {}
    for replacement, count, text in REPLACEMENTS:
        if not all(0x20 <= ord(c) < 0x7F for c in replacement) or len(replacement) > 3:
            raise ValueError("replacement must be 0 to 3 ASCII characters: %r" % replacement)
        points = parse_points(text)
        if len(points) != count:
            raise ValueError("%r lists %d keys, expected %d" % (replacement, len(points), count))
        for point in points:
            if point in table:
                raise ValueError("U+%04X given twice" % point)
            table[point] = replacement
    keys = set()
    for first, last in KEY_RANGES:
        keys.update(range(first, last + 1))
    if set(table) != keys:
        missing = sorted(keys - set(table))
        extra = sorted(set(table) - keys)
        raise ValueError("keys differ from the ranges: missing %s, outside %s"
                         % (["%04X" % p for p in missing], ["%04X" % p for p in extra]))
    if len(table) != EXPECTED_KEYS:
        raise ValueError("%d keys, expected %d" % (len(table), EXPECTED_KEYS))
    return table


def render(table):
    lines = [
        "// Generated by tools/textTables/genDiacritics.py; do not edit.",
        "// %d entries {code point, replacement}, sorted by code point." % len(table),
    ]
    for point in sorted(table):
        replacement = table[point].replace("\\", "\\\\").replace('"', '\\"')
        lines.append('{0x%04X, L"%s"},' % (point, replacement))
    return "\n".join(lines) + "\n"


def main():
    text = render(build_table())
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        try:
            with open(OUTPUT, encoding="ascii") as existing:
                current = existing.read()
        except OSError:
            current = None
        if current != text:
            print("DiacriticsTable.inc is out of date; run tools/textTables/genDiacritics.py")
            return 1
        return 0
    with open(OUTPUT, "w", encoding="ascii", newline="\n") as output:
        output.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

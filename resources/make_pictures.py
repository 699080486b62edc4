#!/usr/bin/env python3
"""Draws the program's pictures: the icon, the About window's banner and the link's hand cursor.

The outputs are committed; run this again (with ImageMagick's `convert`) only to change them.
The desktop's icons of every size are rendered from icon.svg when the program is built.
"""
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent

# The hand cursor: index finger up. '#' black, '.' white, anything else transparent.
# Its hotspot is the fingertip, 13 pixels from the left and 9 from the top.
HAND = [
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "            ##                  ",
    "           #..#                 ",
    "           #..#                 ",
    "           #..#                 ",
    "           #..#                 ",
    "           #..###               ",
    "           #..#..###            ",
    "           #..#..#..##          ",
    "        ## #..#..#..#.#         ",
    "       #..##........#..#        ",
    "       #...#...........#        ",
    "        #..............#        ",
    "         #.............#        ",
    "         #.............#        ",
    "          #...........#         ",
    "          #...........#         ",
    "           #.........#          ",
    "           #.........#          ",
    "           ###########          ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
]
HOT_X, HOT_Y = 13, 9


def write_xbm(path, name, rows, on):
    """Writes a 1-bit X bitmap: a bit is set where `on` holds for the pixel's character."""
    data = []
    for row in rows:
        for start in range(0, len(row), 8):
            byte = 0
            for bit, ch in enumerate(row[start:start + 8]):
                if on(ch):
                    byte |= 1 << bit
            data.append(byte)
    lines = [f"#define {name}_width {len(rows[0])}", f"#define {name}_height {len(rows)}",
             f"#define {name}_x_hot {HOT_X}", f"#define {name}_y_hot {HOT_Y}",
             f"static unsigned char {name}_bits[] = {{"]
    for i in range(0, len(data), 12):
        lines.append("    " + ", ".join(f"0x{b:02x}" for b in data[i:i + 12]) + ",")
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    path.write_text("\n".join(lines) + "\n")


def convert(*args):
    # No time stamps, so that drawing again changes nothing unless the drawing changed.
    *steps, output = args
    subprocess.run(["convert", *steps, "-define", "png:exclude-chunks=date,time", output],
                   check=True)


def main():
    assert len(HAND) == 32 and all(len(r) == 32 for r in HAND)
    assert HAND[HOT_Y][HOT_X] == "#"
    # Qt's cursor bitmaps: set bits are black, the mask says which pixels are drawn.
    write_xbm(HERE / "hand.xbm", "hand", HAND, lambda ch: ch == "#")
    write_xbm(HERE / "hand-mask.xbm", "hand_mask", HAND, lambda ch: ch in "#.")

    # The icon: a house with a yen coin, 32 x 32 in 256 colours.
    convert("-size", "32x32", "xc:none",
            "-fill", "#F4F0E0", "-stroke", "#303030", "-draw", "rectangle 6,14 25,29",
            "-fill", "#C03028", "-stroke", "#601010", "-draw", "polygon 2,15 16,3 29,15",
            "-fill", "#704020", "-stroke", "none", "-draw", "rectangle 9,20 13,29",
            "-fill", "#E8B820", "-stroke", "#806000", "-draw", "circle 21,22 21,17",
            "-stroke", "#604000", "-draw", "line 19,19 21,22 line 23,19 21,22 line 21,22 21,26",
            "-draw", "line 19,23 23,23",
            "-colors", "256", "PNG8:" + str(HERE / "icon.png"))
    # The same pixels as they are, 8-bit RGBA row by row: the window's icon, set before the
    # window shows, needs no image decoder then.
    convert(str(HERE / "icon.png"), "-depth", "8", "RGBA:" + str(HERE / "icon.rgba"))

    # The banner: the program's name on a teal gradient, 293 x 35 in 256 colours.
    convert("-size", "293x35", "gradient:#006060-#80D0C0",
            "-rotate", "-90", "-resize", "293x35!",
            "-font", "DejaVu-Sans-Bold", "-pointsize", "22", "-fill", "#FFFFFF",
            "-annotate", "+10+26", "Polvenka",
            "-font", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", "-pointsize", "12",
            "-fill", "#FFFFE0", "-annotate", "+138+24", "ローン返済シミュレーション",
            "-colors", "256", "PNG8:" + str(HERE / "banner.png"))


if __name__ == "__main__":
    main()

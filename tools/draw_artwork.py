#!/usr/bin/python3
"""Draws every picture that the program embeds, into resources/pictures/.

The pictures are committed, so the build never runs this; run it after changing one. The same
packages give the same bytes. It needs Debian's python3-pil and, for the captions,
fonts-arphic-uming (Arphic Public License).

Colours are (red, green, blue), a mask is a greyscale picture of coverage, and a box is
(x, y, width, height) in pixels.
"""

import argparse
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

PICTURES_FOLDER = Path(__file__).resolve().parent.parent / "resources" / "pictures"

# At this size the font has hand-made bitmaps, 11 rows high, in the style of the controls' own text.
FONT_FILE = "/usr/share/fonts/truetype/arphic/uming.ttc"
FONT_SIZE = 12

# Pillow does not anti-alias, so shapes are drawn this many times larger and then reduced.
OVERSAMPLING = 16

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def blank(size):
    return Image.new("RGBA", size)


def paint(picture, mask, colour, alpha=255):
    """Blends one colour over the picture wherever the mask covers it."""
    paint_gradient(picture, mask, (*colour, alpha), (*colour, alpha))


def paint_gradient(picture, mask, top, bottom):
    """Blends a vertical gradient between two RGBA colours, from the mask's top to its bottom."""
    _, first, _, end = mask.getbbox()
    layer = blank(picture.size)
    for y in range(first, end):
        share = (y - first) / max(end - first - 1, 1)
        colour = tuple(round(a + (b - a) * share) for a, b in zip(top, bottom))
        layer.paste(colour, (0, y, picture.width, y + 1))
    layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
    picture.alpha_composite(layer)


def side_by_side(cells, gap=0):
    """Joins cells from left to right, each followed by the gap."""
    strip = blank((sum(cell.width + gap for cell in cells), cells[0].height))
    x = 0
    for cell in cells:
        strip.paste(cell, (x, 0))
        x += cell.width + gap
    return strip


def oversampled_mask(size):
    return Image.new("L", (size[0] * OVERSAMPLING, size[1] * OVERSAMPLING))


def oversampled_points(points):
    return [(x * OVERSAMPLING - 0.5, y * OVERSAMPLING - 0.5) for x, y in points]


def box_mask(size, box, radius=0):
    x, y, width, height = (round(value * OVERSAMPLING) for value in box)
    mask = oversampled_mask(size)
    corners = (x, y, x + width - 1, y + height - 1)
    ImageDraw.Draw(mask).rounded_rectangle(corners, round(radius * OVERSAMPLING), fill=255)
    return mask.reduce(OVERSAMPLING)


def inset(box, by):
    x, y, width, height = box
    return (x + by, y + by, width - 2 * by, height - 2 * by)


def frame_mask(size, box, radius=0, thickness=1):
    """The outline just inside a box."""
    inside = box_mask(size, inset(box, thickness), max(radius - thickness, 0))
    return ImageChops.subtract(box_mask(size, box, radius), inside)


def polygon_mask(size, points):
    mask = oversampled_mask(size)
    ImageDraw.Draw(mask).polygon(oversampled_points(points), fill=255)
    return mask.reduce(OVERSAMPLING)


def stroke_mask(size, points, thickness):
    """A line through the points, with round ends and joints."""
    mask = oversampled_mask(size)
    draw = ImageDraw.Draw(mask)
    points = oversampled_points(points)
    width = round(thickness * OVERSAMPLING)
    draw.line(points, fill=255, width=width)
    for x, y in points:
        draw.ellipse((x - width / 2, y - width / 2, x + width / 2, y + width / 2), fill=255)
    return mask.reduce(OVERSAMPLING)


def glyph_mask(size, glyph):
    """Centres a glyph drawn in characters: '#' is a whole pixel and '+' a faint one."""
    coverage = {"#": 255, "+": 110, ".": 0}
    rows = glyph.split()
    ink = Image.new("L", (len(rows[0]), len(rows)))
    ink.putdata([coverage[pixel] for row in rows for pixel in row])
    mask = Image.new("L", size)
    mask.paste(ink, ((size[0] - ink.width) // 2, (size[1] - ink.height) // 2))
    return mask


def text_mask(size, text, left, top):
    """Text whose first inked column and row are left and top."""
    font = ImageFont.truetype(FONT_FILE, FONT_SIZE, layout_engine=ImageFont.Layout.BASIC)
    ink = Image.new("L", size)
    ImageDraw.Draw(ink).text((1, 0), text, fill=255, font=font)
    mask = Image.new("L", size)
    mask.paste(ink.crop(ink.getbbox()), (left, top))
    return mask


def halo_mask(mask):
    """The mask, spread softly by about a pixel."""
    return mask.filter(ImageFilter.MaxFilter(3)).filter(ImageFilter.GaussianBlur(0.5))


CLOSE_GLYPH = """
    ##+.....+##
    +##+...+##+
    .+##+.+##+.
    ..+##+##+..
    ...+###+...
    ..+##+##+..
    .+##+.+##+.
    +##+...+##+
    ##+.....+##
"""
MAXIMISE_GLYPH = """
    ##########
    ##########
    #........#
    #........#
    #........#
    #........#
    #........#
    #........#
    ##########
"""
RESTORE_GLYPH = """
    ..########
    ..#......#
    ########.#
    ########.#
    #......#.#
    #......###
    #......#..
    #......#..
    ########..
"""
MINIMISE_GLYPH = """
    ..........
    ..........
    ..........
    ..........
    ..........
    ..........
    ..........
    ##########
    ##########
"""
DROP_DOWN_GLYPH = """
    ############
    #..........#
    #..........#
    #.+######+.#
    #..+####+..#
    #...+##+...#
    #....++....#
    #..........#
    ############
"""
SHIRT_GLYPH = """
    ..+##+..+##+..
    .+##########+.
    +############+
    ##############
    +#+########+#+
    ...########...
    ...########...
    ...########...
    ...########...
"""
BUBBLE_GLYPH = """
    +##########+
    ############
    ##........##
    ############
    ##.....#####
    ############
    +##########+
    ..###+......
    ..#+........
"""
GEAR_GLYPH = """
    .....##.....
    .+#+.##.+#+.
    .##########.
    .+########+.
    ..###..###..
    ####....####
    ####....####
    ..###..###..
    .+########+.
    .##########.
    .+#+.##.+#+.
    .....##.....
"""


def caption_cell(glyph, width, colour, alpha):
    """One look of a caption button: its glyph over a colour that fades out downwards."""
    size = (width, 20)
    cell = blank(size)
    # A button shows its cell from row 2 on.
    paint_gradient(cell, box_mask(size, (0, 2, width, 18)), (*colour, alpha), (*colour, 0))
    mask = glyph_mask((width, 22), glyph).crop((0, 0, *size))
    paint(cell, halo_mask(mask), BLACK, 40)  # Keeps the white glyph readable on a pale window.
    paint(cell, mask, WHITE)
    return cell


def caption_cells(glyph, width, hover_colour):
    """Normal, hover and pressed."""
    pressed_colour = tuple(round(channel * 0.7) for channel in hover_colour)
    return [
        caption_cell(glyph, width, WHITE, 36),
        caption_cell(glyph, width, hover_colour, 245),
        caption_cell(glyph, width, pressed_colour, 245),
    ]


def caption_strip():
    red, blue = (244, 55, 11), (10, 178, 240)
    cells = caption_cells(CLOSE_GLYPH, 39, red)
    for glyph in (
        MAXIMISE_GLYPH,
        RESTORE_GLYPH,
        MINIMISE_GLYPH,
        DROP_DOWN_GLYPH,
        SHIRT_GLYPH,
        BUBBLE_GLYPH,
        GEAR_GLYPH,
    ):
        cells += caption_cells(glyph, 28, blue)
    return side_by_side(cells, gap=1)


STEEL_BLUE = (69, 121, 152)
SLATE_BLUE = (30, 72, 99)
HOT_BLUE = (46, 133, 184)
GLOW_BLUE = (48, 156, 238)


def check_box(checked, glowing):
    size, box = (17, 17), (2, 2, 13, 13)
    cell = blank(size)
    if glowing:
        paint(cell, box_mask(size, inset(box, -2), 4), GLOW_BLUE, 50)
        paint(cell, box_mask(size, inset(box, -1), 3), GLOW_BLUE, 110)
    paint(cell, box_mask(size, box, 2), HOT_BLUE if checked or glowing else STEEL_BLUE)
    if checked:
        paint(cell, stroke_mask(size, [(5.2, 8.7), (7.5, 11), (11.9, 6)], 1.8), WHITE)
    else:
        paint(cell, box_mask(size, inset(box, 1), 1), WHITE)
    return cell


def check_boxes():
    looks = [(checked, glowing) for checked in (False, True) for glowing in (False, True)]
    return side_by_side([check_box(checked, glowing) for checked, glowing in looks])


def combo_frame():
    """Normal and hot. Both are nine-sliced, so all detail stays within the 5-pixel margins."""
    size, box, radius = (20, 26), (1, 1, 18, 24), 2
    interior = box_mask(size, inset(box, 1), radius - 1)
    border = frame_mask(size, box, radius)

    normal = blank(size)
    paint(normal, interior, WHITE, 230)
    paint_gradient(normal, border, (*STEEL_BLUE, 125), (120, 160, 183, 97))

    hot = blank(size)
    paint(hot, interior, WHITE, 230)
    paint(hot, frame_mask(size, inset(box, -1), radius + 1), GLOW_BLUE, 100)
    paint(hot, border, HOT_BLUE, 230)
    return side_by_side([normal, hot])


def combo_arrows():
    """Down and up."""
    size = (15, 12)
    down = blank(size)
    triangle = polygon_mask(size, [(3, 4), (12, 4), (7.5, 8.8)])
    paint(down, halo_mask(triangle), WHITE, 150)
    paint(down, triangle, SLATE_BLUE)
    return side_by_side([down, down.transpose(Image.Transpose.FLIP_TOP_BOTTOM)])


def calendar_arrow(tips):
    """White chevrons that point right. The calendar is white too, hence their blue edge."""
    size = (16, 16)
    picture = blank(size)
    for thickness, colour in ((3.6, HOT_BLUE), (1.4, WHITE)):
        for x in tips:
            chevron = [(x - 3.5, 4.5), (x, 8), (x - 3.5, 11.5)]
            paint(picture, stroke_mask(size, chevron, thickness), colour)
    return picture


def menu_check():
    size = (20, 20)
    picture = blank(size)
    paint(picture, stroke_mask(size, [(5.5, 10.5), (8.5, 13.5), (14.5, 6.5)], 2), (84, 100, 116))
    return picture


BAND_RED = (153, 0, 0)
FRAME_RED = (107, 3, 3)
LIGHT_GREY = (204, 204, 204)

# The result list hides its own header, so the skin carries the captions. Each x is the caption's
# first pixel column, which puts it over the middle of its column in the main window.
COLUMN_CAPTIONS = [
    (15, "序号"),
    (60, "股票代码"),
    (141, "股票名称"),
    (217, "涨跌幅"),
    (280, "最新价"),
    (350, "流通市值"),
    (429, "换手率"),
    (493, "封板资金"),
    (566, "首次封板时间"),
    (658, "最后封板时间"),
    (749, "炸板次数"),
    (811, "涨停统计"),
    (884, "连板数"),
    (945, "所属行业"),
]


def skin():
    size = width, _ = (1020, 630)
    picture = Image.new("RGBA", size, (10, 10, 10))
    picture.paste(BAND_RED, (0, 0, width, 34))
    picture.paste((235, 204, 204), (17, 13, 22, 25))
    for x, caption in COLUMN_CAPTIONS:
        paint(picture, text_mask(size, caption, x, 46), LIGHT_GREY)
    picture.paste(BAND_RED, (4, 70, width, 72))
    return picture


def date_caption():
    size, box = (133, 22), (44, 0, 89, 22)
    picture = blank(size)
    paint(picture, text_mask(size, "日期：", 6, 6), (196, 196, 196))
    paint(picture, box_mask(size, box, 2), FRAME_RED)
    paint(picture, box_mask(size, inset(box, 1), 1), (238, 218, 218))
    return picture


def search_button(ink):
    size, box = (75, 22), (0, 0, 75, 22)
    picture = blank(size)
    paint_gradient(picture, box_mask(size, box, 3), (*FRAME_RED, 150), (*FRAME_RED, 220))
    paint(picture, frame_mask(size, box, 3), (70, 0, 0), 170)
    lens = frame_mask(size, (15, 5, 10, 10), radius=5, thickness=1.5)
    handle = stroke_mask(size, [(23.4, 13.4), (26.2, 16.2)], 1.8)
    paint(picture, ImageChops.lighter(lens, handle), ink)
    paint(picture, text_mask(size, "搜索", 34, 6), ink)
    return picture


def row_image():
    size = (70, 25)
    picture = blank(size)
    paint(picture, box_mask(size, (27, 5, 15, 15), 3), (72, 72, 72))
    paint(picture, box_mask(size, (30, 12, 9, 1)), WHITE)
    paint(picture, box_mask(size, (34, 8, 1, 9)), WHITE)
    return picture


def all_pictures():
    return {
        "caption_strip": caption_strip(),
        "check_boxes": check_boxes(),
        "combo_frame": combo_frame(),
        "combo_arrows": combo_arrows(),
        "calendar_month_arrow": calendar_arrow(tips=[10]),
        "calendar_year_arrow": calendar_arrow(tips=[7.5, 12]),
        "menu_check": menu_check(),
        "skin": skin(),
        "date_caption": date_caption(),
        "search_button": search_button(LIGHT_GREY),
        "search_button_hot": search_button(WHITE),
        "row_image": row_image(),
    }


def main():
    parser = argparse.ArgumentParser(description="Draws the pictures that the program embeds.")
    parser.add_argument("folder", nargs="?", type=Path, default=PICTURES_FOLDER)
    folder = parser.parse_args().folder
    folder.mkdir(parents=True, exist_ok=True)
    for name, picture in all_pictures().items():
        picture.save(folder / f"{name}.png", optimize=True)


if __name__ == "__main__":
    main()

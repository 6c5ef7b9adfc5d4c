/*
 * Paints text into pictures, packs pictures as JPEG bytes and mixes two numbers into one, all
 * without shared mutable state. The text painter splits its string into code points, finds each in
 * a constant dot table and fills one square for each set dot. The other two functions stand alone:
 * the mixer is pure integer arithmetic, and the encoder writes through a memory buffer.
 */
#include "sim/simseeddraw.h"

#include <QtCore/QBuffer>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Seven rows of five dots a character ('#' a dot).
struct Glyph
{
    char32_t c;
    const char *rows[7];
};

// simBurnText reads columns 0 to 4 of each row without checking the length, so a new entry needs
// seven rows of at least five characters. Space has no entry because a missing glyph already
// leaves a blank cell.
constexpr Glyph kGlyphs[] = {
    {U'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {U'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {U'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {U'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {U'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {U'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {U'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {U'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {U'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {U'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {U'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {U'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {U'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {U'D', {"###  ", "#  # ", "#   #", "#   #", "#   #", "#  # ", "###  "}},
    {U'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {U'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {U'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {U'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {U'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {U'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {U'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {U'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {U'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {U'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {U'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {U'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {U'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {U'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {U'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {U'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {U'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {U'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {U'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {U'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {U'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {U'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {U':', {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "}},
    {U'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {U'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {U'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {U'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
    {U'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {U')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {U'\u00b0', {" ##  ", "#  # ", "#  # ", " ##  ", "     ", "     ", "     "}},
};

// A linear search through the table. The pointer returned refers to static data, so it stays
// valid; null means that there is no glyph.
const Glyph *glyphOf(char32_t c)
{
    // Folds ASCII letters alone: 'c' becomes 99 - 97 + 65 = 67, which is 'C'. An accented small
    // letter is left as it is and finds no glyph.
    if (c >= U'a' && c <= U'z')
        c = c - U'a' + U'A';
    for (const Glyph &g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

} // namespace

// The order of the arguments matters, since a is multiplied and shifted while b is just added.
// Unsigned arithmetic wraps by definition, so overflow is part of the mix.
unsigned simSeedMix(unsigned a, unsigned b)
{
    // The multiplication binds tighter than the exclusive or. For a = 1 and b = 0 the two sides
    // are 0x9e3779b1 and 0x9e3779f9, which leaves 0x48 for the steps below to spread.
    unsigned h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    // A multiplication carries changes only towards the higher bits; the right shifts bring them
    // back down, so the low bits depend on the whole value too.
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

QByteArray simJpeg(const QImage &image)
{
    // Declared before the buffer that writes into it, so it outlives the buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

int simBurnText(QImage &image, const QPoint &at, const QString &text, int scale)
{
    const QVector<uint> characters = text.toUcs4();
    // Returns before a painter exists, so the image stays untouched.
    if (characters.isEmpty() || scale <= 0)
        return 0;
    // Six dots a character (one between), a dot of band around the text.
    const int width = (int(characters.size()) * 6 + 1) * scale;
    // Seven glyph rows and one dot of band above and below. Three characters at scale 2 give a
    // band of (3 * 6 + 1) * 2 = 38 by 18 pixels.
    const int height = 9 * scale;
    QPainter painter(&image);
    // The alpha of 150 lets the picture show through the band.
    painter.fillRect(QRect(at, QSize(width, height)), QColor(0, 0, 0, 150));
    int x = at.x() + scale;
    const int top = at.y() + scale;
    for (const uint c : characters) {
        if (const Glyph *g = glyphOf(char32_t(c))) {
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (g->rows[row][column] == '#')
                        painter.fillRect(QRect(x + column * scale, top + row * scale, scale, scale), Qt::white);
        }
        // Outside the test above, so an unknown character still takes its cell. At scale 2 each
        // cell is 12 pixels wide.
        x += 6 * scale;
    }
    // The full band width, even where the painter clipped it at the image's edge.
    return width;
}

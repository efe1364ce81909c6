#!/bin/sh
# Writes the hostile worked-solution documents into folder $1, with the
# 800 x 600 pictures they name (ImageMagick's convert draws them), for a
# fuzz run, the viewer's benchmark (which runs this script and measures every
# document it writes) or a look in the viewer: first the damaged documents
# of about 1 MB (just under the viewer's size cap) that once stalled the
# viewer or filled its memory, and that it now refuses as it reads them;
# then the documents that attack the text layout, painting and the PDF
# writer.
#   sh fuzz/make-large-reports.sh /tmp/large && build/bin/lumeq /tmp/large/short-lines.lmq
set -eu
folder=${1:?usage: make-large-reports.sh <folder>}
mkdir -p "$folder"
convert -size 800x600 gradient:navy-gold "$folder/pic.jpg"
python3 - "$folder" <<'PYTHON'
import os, shutil, sys
folder = sys.argv[1]
size = 1024 * 1024 - 200
head = b"#DEC(.#DEC)\r\n\r\n#ENU("
tail = b"#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)"
def save(name, statement):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(head + statement + tail)
def write(name, piece):
    save(name, piece * (size // len(piece)))
def picture(name, millimetres=100):
    side = b"%d" % millimetres
    return b"#IMG('" + name + b"'DXmm=" + side + b":DYmm=" + side + b":#IMG)"
write("column-stops.lmq", b"&SP=400:")
write("line-breaks.lmq", b"\n")
# The whole file exactly 1 MiB, the largest the viewer reads.
save("line-breaks-1mib.lmq", b"\n" * (1024 * 1024 - len(head) - len(tail)))
write("short-lines.lmq", b"a\r\n")
write("nested-fractions.lmq", b"#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC) ")
write("nested-fraction-lines.lmq", b"#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC)&LF")
# 150 lines of 150 pictures of the one pic.jpg.
save("many-pictures.lmq", (picture(b"pic.jpg") * 150 + b"&LF") * 150)
# p0000.jpg to p1999.jpg, again and again, 20 to a line.
references = [picture(b"p%04d.jpg" % (i % 2000)) for i in range(size // 40)]
save("distinct-pictures.lmq",
     b"".join(b"".join(references[i:i + 20]) + b"&LF" for i in range(0, len(references), 20)))
# A fraction of nothing but column stops.
save("formula-column-stops.lmq", b"#COC(" + b"&SP=1:" * (size // 6 - 2) + b"#N)(x#COC)")
write("formula-column-stops-lines.lmq", b"#COC(" + b"&SP=1:" * 4000 + b"#N)(x#COC)&LF")
save("long-exponent.lmq", b"1&E" + b"7" * (size - 3))
save("long-subscript.lmq", b"x" + b"_7" * (size // 2 - 1))
for i in range(2000):
    shutil.copyfile(os.path.join(folder, "pic.jpg"), os.path.join(folder, "p%04d.jpg" % i))

# Documents that attack the text layout, the painting of a selection and the
# PDF writer: shapes within the budget, which the viewer shows, and shapes
# whose layout once cost seconds, which it now refuses by a limit it names.
def words(count, characters):
    text = b"lorem ipsum dolor sit amet consectetur adipiscing elit sed do "
    line = (text * (characters // len(text) + 1))[:characters]
    return (line + b"&LF") * count
# A word no line can break: the letter x joined by no-break spaces.
save("no-break-spaces.lmq", b"x\xa0" * 49500)
save("no-break-spaces-lines.lmq", (b"x\xa0" * 400 + b"&LF") * 120)
# One word of plain letters, of digits, and of soft hyphens.
save("one-word.lmq", b"x" * 99000)
save("digits-word.lmq", b"7" * 99000)
save("soft-hyphens.lmq", b"x\xad" * 49500)
# Words of at most 200 letters, the longest the budget shows.
save("words-of-200.lmq", (b"x" * 200 + b" ") * 490)
# Exponents and unpaired openers, shown as far more characters than the
# tokens take in the file.
save("exponent-lines.lmq", (b"&E-999999999999999" * 199 + b"&LF") * 99)
save("system-openers-lines.lmq", (b"#NES(X}#RWS(R#RW1(" * 199 + b"&LF") * 99)
save("fraction-openers-lines.lmq", (b"#COC(" * 199 + b"&LF") * 99)
# Formulas made of exponents.
save("formulas-of-exponents.lmq",
     (b"#COC(" + b"&E-999999999999999" * 110 + b"#N)(x#COC)&LF") * 170)
save("formulas-of-short-exponents.lmq", (b"#COC(" + b"&E5" * 120 + b"#N)(x#COC)&LF") * 40)
# One line of 200 small fractions (select all, then every repaint), and
# 200 fractions one to a line.
save("fraction-line.lmq", b"#COC(a#N)(b#COC)" * 200)
save("fraction-line-of-columns.lmq", b"&SP=1:" + b"#COC(a#N)(b#COC)" * 199)
save("fractions-and-blanks-line-of-columns.lmq", b"&SP=1:" + b"#COC(a#N)(b#COC) " * 99)
save("fraction-lines.lmq", b"#COC(a#N)(b#COC)&LF" * 200)
save("system-line.lmq", b"#NES(X}#RWS(R#RW1(a#RW1)#RW2(b#RW2)#RWS)#NES)" * 200)
# Blanks only, and blanks between single letters.
save("blanks.lmq", b" " * 99000)
save("letters-and-blanks.lmq", b"x " * 49500)
# At the limits of the budget: lines of words, one line of words, lines of
# column stops, formulas of column stops, nested fractions, pictures.
save("budget-lines-of-words.lmq", words(1990, 49))
save("budget-line-of-words.lmq", words(1, 99000))
save("budget-lines-of-column-stops.lmq",
     b"".join(b"".join(b"&SP=%d:v" % ((i * 7 + k * 37) % 400) for k in range(4)) + b"&LF"
              for i in range(1990)))
save("budget-formulas-of-column-stops.lmq", (b"#COC(" + b"&SP=1:" * 490 + b"#N)(x#COC)&LF") * 39)
save("budget-nested-fraction-lines.lmq",
     b"#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC)&LF" * 66)
save("budget-pictures.lmq",
     b"".join(picture(b"p%04d.jpg" % (i % 8), 540) + b"&LF" for i in range(32)))
# For the PDF writer: tables of two rows that each page boundary would
# split, a line of columns far wider than the page, pictures taller than it.
save("two-row-tables.lmq", (b"&SP=4:x&SP=20:y&LF&SP=4:1&SP=20:2&LF&LF") * 660)
# Short styled lines, one to a line end, a page after page of them: found
# by the layout fuzz target in the PDF writer.
save("styled-lines.lmq", b"&+Ia&-I_b\r\n" * 1960)
save("wide-columns.lmq", (b"".join(b"&SP=%d:x" % (4 * i) for i in range(1, 100)) + b"&LF") * 10)
save("pictures-taller-than-a-page.lmq", (picture(b"pic.jpg", 1000) + b"&LF") * 32)
PYTHON

# ---- Pictures -------------------------------------------------------------
# Pictures an attacker would hand the viewer's JPEG decoder, each named by a
# document picture-<shape>.lmq that shows it at 130 mm: shapes whose decoding
# once cost seconds or hundreds of MB (a progressive file of 20,000 scans,
# 32768 x 32768 pixels in 4.2 MB, a 12000 x 12000 progressive file in 281 KB,
# a header that declares 256 x 256 over a 4000 x 4000 picture, 30 MB of
# metadata), and the other corners of the format. The hand-made files are
# written byte by byte (python3); those that need a real encoder come from a
# small libjpeg program.
python3 - "$folder" <<'PYTHON'
import os, struct, sys
folder = sys.argv[1]
def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload
def quantisation():
    return segment(0xDB, b"\x00" + b"\x01" * 64)
def frame(marker, width, height, components=1, precision=8):
    return segment(marker, bytes([precision]) + struct.pack(">HH", height, width) +
                   bytes([components]) +
                   b"".join(bytes([i + 1, 0x11, 0]) for i in range(components)))
def huffman(table_class, symbol):
    # One code, "0", for one symbol.
    return segment(0xC4, bytes([table_class << 4, 1]) + bytes(15) + bytes([symbol]))
def scan(first, last, high=0, low=0):
    return segment(0xDA, bytes([1, 1, 0, first, last, high << 4 | low]))
def zero_bits(count):
    # `count` zero bits, the last byte filled with one bits.
    return bytes(count // 8) + (bytes([0xFF >> (count % 8)]) if count % 8 else b"")
def blocks(width, height):
    return ((width + 7) // 8) * ((height + 7) // 8)
def save(name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
# Each block: DC difference 0 and end of block, two bits.
def baseline(width, height, declared=None):
    dw, dh = declared or (width, height)
    return (b"\xFF\xD8" + quantisation() + frame(0xC0, dw, dh) + huffman(0, 0) +
            huffman(1, 0) + scan(0, 63) + zero_bits(2 * blocks(width, height)) + b"\xFF\xD9")
# 1024 x 1024 in 20,000 scans: a DC scan, an AC scan, then the same AC
# refinement scan again and again, each one end-of-band run over all 16,384
# blocks in two bytes, for which the decoder looks at all 63 coefficients of
# every block.
save("progressive-scans.jpg",
     b"\xFF\xD8" + quantisation() + frame(0xC2, 1024, 1024) + huffman(0, 0) +
     huffman(1, 0xE0) + scan(0, 0) + zero_bits(blocks(1024, 1024)) +
     scan(1, 63, 0, 1) + zero_bits(15) + (scan(1, 63, 1, 0) + zero_bits(15)) * 19998 +
     b"\xFF\xD9")
save("huge-baseline.jpg", baseline(32768, 32768))
# The same under a 2 MiB file: 23000 x 23000.
save("huge-baseline-small-file.jpg", baseline(23000, 23000))
# 12000 x 12000 progressive, its DC scan alone: the decoder keeps every
# coefficient of every block.
save("progressive-dc.jpg",
     b"\xFF\xD8" + quantisation() + frame(0xC2, 12000, 12000) + huffman(0, 0) +
     scan(0, 0) + zero_bits(blocks(12000, 12000)) + b"\xFF\xD9")
# Declares 256 x 256 and holds the scan of 4000 x 4000; then two frame headers.
save("declared-smaller.jpg", baseline(4000, 4000, declared=(256, 256)))
save("two-frames.jpg",
     b"\xFF\xD8" + quantisation() + frame(0xC0, 256, 256) + frame(0xC0, 4000, 4000) +
     huffman(0, 0) + huffman(1, 0) + scan(0, 63) + zero_bits(2 * blocks(4000, 4000)) +
     b"\xFF\xD9")
# A small picture after 30 MB of metadata segments, and after just under 2 MiB.
small = baseline(64, 64)
padding = segment(0xE1, bytes(65533))
save("metadata-30mb.jpg", small[:2] + padding * 480 + small[2:])
save("metadata-under-cap.jpg", small[:2] + padding * 31 + small[2:])
# Fill bytes: 0xFF repeated before a marker, just under 2 MiB of them.
save("fill-bytes.jpg", small[:2] + b"\xFF" * (2 * 1024 * 1024 - 4096) + small[2:])
# 12-bit samples; a Huffman table with three codes of length 1.
save("twelve-bit.jpg",
     b"\xFF\xD8" + quantisation() + frame(0xC1, 64, 64, precision=12) + huffman(0, 0) +
     huffman(1, 0) + scan(0, 63) + zero_bits(2 * blocks(64, 64)) + b"\xFF\xD9")
save("bad-huffman.jpg",
     small.replace(huffman(0, 0), segment(0xC4, bytes([0, 3]) + bytes(15) + b"\x00\x01\x02")))
# Restart markers after every block of a 4000 x 4000 picture: the decoder
# handles a marker for each.
save("restart-every-block.jpg",
     b"\xFF\xD8" + quantisation() + frame(0xC0, 4000, 4000) + huffman(0, 0) + huffman(1, 0) +
     segment(0xDD, struct.pack(">H", 1)) + scan(0, 63) +
     b"".join(b"\x3F\xFF" + bytes([0xD0 + i % 8]) for i in range(blocks(4000, 4000) - 1)) +
     b"\x3F\xFF\xD9")
# 2048 x 2048 (the pixel budget) progressive in 15 valid scans: each AC
# band sent at 1/8192 of its value, then refined bit by bit 13 times; in
# each refinement the decoder looks at all 63 coefficients of every block.
# End-of-band runs of 32,767 blocks (code "0") and of one block (code "10").
def runs(count):
    bits = ""
    while count >= 16384:
        run = min(count, 32767)
        bits += "0" + format(run - 16384, "014b")
        count -= run
    bits += "10" * count + "1" * (-(len(bits) + 2 * count) % 8)
    out = bytearray()
    for i in range(0, len(bits), 8):
        out.append(int(bits[i:i + 8], 2))
        if out[-1] == 0xFF:
            out.append(0)
    return bytes(out)
refined = blocks(2048, 2048)
save("progressive-refinements.jpg",
     b"\xFF\xD8" + quantisation() + frame(0xC2, 2048, 2048) + huffman(0, 0) +
     segment(0xC4, bytes([0x10, 1, 1]) + bytes(14) + bytes([0xE0, 0x00])) + scan(0, 0) +
     zero_bits(refined) + scan(1, 63, 0, 13) + runs(refined) +
     b"".join(scan(1, 63, k, k - 1) + runs(refined) for k in range(13, 0, -1)) + b"\xFF\xD9")
# Truncated halfway.
save("truncated.jpg", baseline(512, 512)[:2 * blocks(512, 512) // 16])
PYTHON
convert -size 4000x4000 xc:white "png:$folder/png-named-jpg.jpg"
convert -size 800x600 gradient:navy-gold "bmp:$folder/bmp-named-jpg.jpg"

# The shapes that need a real encoder: libjpeg's own, through a small program.
encoder=$(mktemp -d)
trap 'rm -rf "$encoder"' EXIT
c++ -O1 -x c++ -o "$encoder/encode" - -ljpeg <<'CPP'
// encode <file> <width> <height> <kind>: a picture of a gradient, where kind is
// baseline, progressive (every coefficient in scans of its own, then refined:
// the most scans a valid file has), arithmetic (the same, arithmetically
// coded), cmyk (four components) or restart (a restart marker every block).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <jpeglib.h>
int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const bool cmyk = std::strcmp(argv[4], "cmyk") == 0;
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = width;
    info.image_height = height;
    info.input_components = cmyk ? 4 : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    std::vector<jpeg_scan_info> scans;
    const bool arithmetic = std::strcmp(argv[4], "arithmetic") == 0;
    if (arithmetic || std::strcmp(argv[4], "progressive") == 0) {
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int component = 0; component < 3; ++component) {
            for (int k = 1; k < 64; ++k) scans.push_back({1, {component}, k, k, 0, 1});
            for (int k = 1; k < 64; ++k) scans.push_back({1, {component}, k, k, 1, 0});
        }
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
        info.arith_code = arithmetic;
    }
    if (std::strcmp(argv[4], "restart") == 0) info.restart_interval = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < info.input_components; ++c) {
                row[std::size_t(x) * info.input_components + c] =
                    JSAMPLE(((x * (c + 1) + info.next_scanline * (3 - c % 3)) / 16) & 0xFF);
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0 ? 0 : 1;
}
CPP
"$encoder/encode" "$folder/valid-most-scans.jpg" 2048 2048 progressive
"$encoder/encode" "$folder/arithmetic-most-scans.jpg" 2048 2048 arithmetic
"$encoder/encode" "$folder/cmyk.jpg" 700 700 cmyk
"$encoder/encode" "$folder/restart-intervals.jpg" 2048 2048 restart
"$encoder/encode" "$folder/at-pixel-budget.jpg" 2048 2048 baseline
# Eight names of one picture, hard links all.
for i in 0 1 2 3 4 5 6 7; do ln -f "$folder/at-pixel-budget.jpg" "$folder/link$i.jpg"; done

# One document for each picture, shown at the report's 130 mm; the links in one.
for picture in "$folder"/*.jpg; do
    name=$(basename "$picture" .jpg)
    case $name in pic | p[0-9][0-9][0-9][0-9] | link[0-9]) continue ;; esac
    printf "#DEC(.#DEC)\r\n\r\n#ENU(#IMG('%s.jpg'DXmm=130:DYmm=130:#IMG)&LF#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)" \
        "$name" >"$folder/picture-$name.lmq"
done
{
    printf "#DEC(.#DEC)\r\n\r\n#ENU("
    for i in 0 1 2 3 4 5 6 7; do printf "#IMG('link%s.jpg'DXmm=130:DYmm=130:#IMG)&LF" "$i"; done
    printf "#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)"
} >"$folder/picture-hard-links.lmq"

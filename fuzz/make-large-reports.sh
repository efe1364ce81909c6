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
def picture(name):
    return b"#IMG('" + name + b"'DXmm=100:DYmm=100:#IMG)"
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
PYTHON

# Documents that attack the text layout, the painting of a selection and the
# PDF writer: shapes within the budget, which the viewer shows, and shapes
# whose layout once cost seconds, which it now refuses by a limit it names.
python3 - "$folder" <<'PYTHON'
import os, sys
folder = sys.argv[1]
head = b"#DEC(.#DEC)\r\n\r\n#ENU("
tail = b"#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)"
def save(name, statement):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(head + statement + tail)
def words(count, characters):
    text = b"lorem ipsum dolor sit amet consectetur adipiscing elit sed do "
    line = (text * (characters // len(text) + 1))[:characters]
    return (line + b"&LF") * count
def picture(name, millimetres):
    size = b"%d" % millimetres
    return b"#IMG('" + name + b"'DXmm=" + size + b":DYmm=" + size + b":#IMG)"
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

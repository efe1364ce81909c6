#!/bin/sh
# Writes the damaged worked-solution documents of about 1 MB (just under the
# viewer's size cap) that once stalled the viewer or filled its memory, and
# that it now refuses as it reads them, into folder $1, with the 800 x 600
# pictures two of them name (ImageMagick's convert draws them), for a fuzz
# run or a look in the viewer:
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

#!/bin/sh
# Writes the damaged worked-solution documents of about 1 MB (just under the
# viewer's size cap) that once stalled the viewer's layout into folder $1,
# for a fuzz run or a look in the viewer:
#   sh fuzz/make-large-reports.sh /tmp/large && build/bin/lumeq /tmp/large/short-lines.lmq
set -eu
folder=${1:?usage: make-large-reports.sh <folder>}
mkdir -p "$folder"
python3 - "$folder" <<'PYTHON'
import os, sys
size = 1024 * 1024 - 200
def write(name, piece):
    statement = piece * (size // len(piece))
    with open(os.path.join(sys.argv[1], name), "wb") as out:
        out.write(b"#DEC(.#DEC)\r\n\r\n#ENU(" + statement +
                  b"#ENU)\r\n\r\n#SOL(#SOL)\r\n\r\n#RS1(#RS1)\r\n\r\n#RS2(#RS2)")
write("column-stops.lmq", b"&SP=400:")
write("line-breaks.lmq", b"\n")
write("short-lines.lmq", b"a\r\n")
write("nested-fractions.lmq", b"#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC) ")
write("nested-fraction-lines.lmq", b"#COC(#COC(#COC(a#N)(b#COC)#N)(c#COC)#N)(d#COC)&LF")
PYTHON

// JPEG files written byte by byte for the decoder's tests: grey (or more
// components, one block each per MCU) pictures whose every block is a DC
// difference of 0 and an end of block, so any size and any scan sequence
// costs a few bits a block to write.
#pragma once

#include <QByteArray>
#include <initializer_list>

namespace zelkor::testing {

inline QByteArray JpegSegment(unsigned char marker, const QByteArray& payload) {
    QByteArray segment;
    segment += char(0xFF);
    segment += char(marker);
    const int length = int(payload.size()) + 2;
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    return segment + payload;
}

inline QByteArray JpegQuantisation() {
    return JpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
}

// A frame header (SOF0 baseline, SOF1 extended, SOF2 progressive).
inline QByteArray JpegFrame(unsigned char marker, int width, int height, int components = 1,
                            int precision = 8) {
    QByteArray payload;
    payload += char(precision);
    payload += char(height >> 8);
    payload += char(height & 0xFF);
    payload += char(width >> 8);
    payload += char(width & 0xFF);
    payload += char(components);
    for (int i = 1; i <= components; ++i) {
        payload += char(i);
        payload += char(0x11);
        payload += '\0';
    }
    return JpegSegment(marker, payload);
}

// A Huffman table (class 0 DC, 1 AC) with one code, "0", for `symbol`.
inline QByteArray JpegHuffman(int tableClass, unsigned char symbol) {
    QByteArray payload;
    payload += char(tableClass << 4);
    payload += char(1);
    payload += QByteArray(15, '\0');
    payload += char(symbol);
    return JpegSegment(0xC4, payload);
}

// A scan header over `components` (numbered from 1), all with table 0.
inline QByteArray JpegScan(std::initializer_list<int> components, int first, int last, int high = 0,
                           int low = 0) {
    QByteArray payload;
    payload += char(components.size());
    for (const int component : components) {
        payload += char(component);
        payload += '\0';
    }
    payload += char(first);
    payload += char(last);
    payload += char(high << 4 | low);
    return JpegSegment(0xDA, payload);
}

// `count` zero bits, the last byte filled with one bits.
inline QByteArray JpegZeroBits(qint64 count) {
    QByteArray bits(qsizetype(count / 8), '\0');
    if (count % 8 != 0) bits += char(0xFF >> (count % 8));
    return bits;
}

inline qint64 JpegBlocks(int width, int height) {
    return qint64((width + 7) / 8) * ((height + 7) / 8);
}

inline const QByteArray kJpegStart("\xFF\xD8", 2);
inline const QByteArray kJpegEnd("\xFF\xD9", 2);

// A baseline picture of `components` components; its frame header says
// `declaredWidth` x `declaredHeight` when given.
inline QByteArray BaselineJpeg(int width, int height, int components = 1, int declaredWidth = 0,
                               int declaredHeight = 0) {
    QByteArray scan;
    if (components == 1) {
        scan = JpegScan({1}, 0, 63);
    } else if (components == 3) {
        scan = JpegScan({1, 2, 3}, 0, 63);
    } else {
        scan = JpegScan({1, 2, 3, 4}, 0, 63);
    }
    return kJpegStart + JpegQuantisation() +
           JpegFrame(0xC0, declaredWidth ? declaredWidth : width,
                     declaredHeight ? declaredHeight : height, components) +
           JpegHuffman(0, 0) + JpegHuffman(1, 0) + scan +
           JpegZeroBits(2 * components * JpegBlocks(width, height)) + kJpegEnd;
}

// A progressive grey picture of `scans` scans: the DC scan, then the first
// AC scan again and again, each an end-of-band run over all blocks (at most
// 32,767 of them). Valid: the decoder warns of nothing.
inline QByteArray ProgressiveJpeg(int width, int height, int scans) {
    QByteArray jpeg = kJpegStart + JpegQuantisation() + JpegFrame(0xC2, width, height) +
                      JpegHuffman(0, 0) + JpegHuffman(1, 0xE0) + JpegScan({1}, 0, 0) +
                      JpegZeroBits(JpegBlocks(width, height));
    // End-of-band run 2^14 + extra bits: the run of all blocks, minus 2^14.
    const qint64 extra = JpegBlocks(width, height) - (1 << 14);
    QByteArray run;
    run += char(extra >> 7);  // code "0", then 14 bits of run, then one bits
    run += char(((extra & 0x7F) << 1) | 1);
    for (int scan = 1; scan < scans; ++scan) jpeg += JpegScan({1}, 1, 63) + run;
    return jpeg + kJpegEnd;
}

// A progressive picture of `components` components, its DC scan alone: the
// decoder keeps every coefficient of every block.
inline QByteArray ProgressiveDcJpeg(int width, int height, int components) {
    return kJpegStart + JpegQuantisation() + JpegFrame(0xC2, width, height, components) +
           JpegHuffman(0, 0) + (components == 1 ? JpegScan({1}, 0, 0) : JpegScan({1, 2, 3}, 0, 0)) +
           JpegZeroBits(components * JpegBlocks(width, height)) + kJpegEnd;
}

}  // namespace zelkor::testing

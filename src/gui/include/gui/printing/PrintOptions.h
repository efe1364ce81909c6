// What the print dialog hands over and the program keeps for the rest of
// the run: whether the user printed, and with how many copies, collated and
// in black only.
#pragma once

namespace zelkor {

struct PrintOptions {
    bool accepted = false;       // ImpresionAceptada: closed by Print with 1 to 1999 copies
    int copies = 0;              // NumCopias: 1 to 1999 once accepted
    bool collate = false;        // Intercalar: page 1, page 2, page 1, ...
    bool blackAndWhite = false;  // BlancoNegro: the diagram in black only
};

}  // namespace zelkor

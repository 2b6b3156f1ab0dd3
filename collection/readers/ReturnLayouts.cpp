#include "ReaderDescription.h"

namespace praxo::readers {

ReturnLayout Cnab400Return(std::vector<int> items) {
    ReturnLayout l;
    l.name = "CNAB 400";
    l.items = std::move(items);
    l.widths = {400};
    // Record "0", operation "2" and the literal "RETORNO".
    l.header = {RecordTest{{1, 9}, {"02RETORNO"}}};
    l.bank = {77, 3};
    return l;
}

ReturnLayout Cnab240Return(std::vector<int> items) {
    ReturnLayout l;
    l.name = "CNAB 240";
    l.items = std::move(items);
    l.widths = {240};
    // Batch "0000", record "0" (file header) and file code "2" (return).
    l.header = {RecordTest{{4, 4}, {"0000"}}, RecordTest{{8, 1}, {"0"}}, RecordTest{{143, 1}, {"2"}}};
    l.bank = {1, 3};
    return l;
}

} // namespace praxo::readers

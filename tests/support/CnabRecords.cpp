/*
 * Builds fixed-width records by writing values over a line of 400 blanks, and joins four of them
 * into a sample remittance.
 */
#include "CnabRecords.h"

namespace praxo::test {

QByteArray RegistroCnab400(std::initializer_list<std::pair<int, QByteArray>> campos) {
    QByteArray r(400, ' ');
    // Each value replaces as many bytes as it has, so the length holds while it ends by position
    // 400: six at 395 just fit.
    for (const auto& [inicio, valor] : campos)
        r.replace(inicio - 1, valor.size(), valor);
    return r + "\r\n";
}

QByteArray RemessaDemoTitulos1001e1002() {
    return RegistroCnab400({{1, "01REMESSA01COBRANCA"}, {27, "00000000000004781234"}, {395, "000001"}}) +
           RegistroCnab400({{1, "1"}, {38, "0000000005000000000001001"}, {71, "000000123458"}, {127, "0000000150000"},
                            {395, "000002"}}) +
           RegistroCnab400({{1, "1"}, {38, "0000000005000000000001002"}, {71, "000000543210"}, {127, "0000000080000"},
                            {395, "000003"}}) +
           RegistroCnab400({{1, "9"}, {395, "000004"}});
}

} // namespace praxo::test

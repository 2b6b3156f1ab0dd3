// The in-memory return form the reader benchmarks read into: Bradesco's header, account 5
// (number 12345-6 at agency 01234) and titles 1..n of that account due on 10/01/2026. Each
// benchmark adds the occurrences its readers need.
#pragma once

#include "tests/support_returns/TF_ArquivoRetornoDetalheMemoria.h"

#include <QDate>

#include <functional>
#include <memory>

namespace praxo::bench {

// nossoNumero(i) and valorAberto(i) give title i's bank number and open amount.
inline std::unique_ptr<TF_ArquivoRetornoDetalheMemoria> BradescoReturnForm(
    int titles, const std::function<QString(int)>& nossoNumero, const std::function<double(int)>& valorAberto) {
    auto form = std::make_unique<TF_ArquivoRetornoDetalheMemoria>();
    form->Cabecalho().AppendRecord({qlonglong(1), 237, QStringLiteral("BRADESCO"), 1, qlonglong(5), qlonglong(12345)});
    ContaMemoria conta;
    conta.chave = 5;
    conta.codigoBanco = 237;
    conta.numeroConta = 12345;
    conta.digito = QStringLiteral("6");
    conta.codigoAgencia = QStringLiteral("01234");
    form->AdicionaConta(conta);
    for (int i = 1; i <= titles; ++i) {
        TituloMemoria t;
        t.chave = i;
        t.codigoBanco = 237;
        t.conta = 5;
        t.numeroTitulo = QString::number(i);
        t.nossoNumero = nossoNumero(i);
        t.valorAberto = valorAberto(i);
        t.dataVencimento = QDate(2026, 1, 10);
        form->AdicionaTitulo(t);
    }
    return form;
}

// Title i numbered i by the bank, open for 1,000 plus i cents.
inline std::unique_ptr<TF_ArquivoRetornoDetalheMemoria> BradescoReturnForm(int titles) {
    return BradescoReturnForm(
        titles, [](int i) { return QString::number(i); }, [](int i) { return 1000 + i / 100.0; });
}

} // namespace praxo::bench

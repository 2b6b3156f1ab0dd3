// The 400-character remittance and return files that banks 341 (Itaú) and 653 (Voiter)
// write and read alike: one implementation, with the bank's code and name as parameters.
#pragma once

#include "boleto/engine/model/LinhasRetorno.h"
#include "boleto/engine/banks/BankRulesBuilder.h"
#include "records/RecordLayout.h"

#include <QString>
#include <QStringList>

namespace praxo::boleto {
class TbqCobranca;
}

namespace praxo::boleto::cnab {

struct BancoCnab {
    QString codigo;  // "341"
    QString nome;    // the bank class's name, as messages show it
};

bool GerarRemessaItau(const BancoCnab& banco, TbqCobranca& cobranca, QStringList& remessa);
bool LerRetornoItau(const BancoCnab& banco, TbqCobranca& cobranca, const LinhasRetorno& retorno);
// The return file the bank would send for the batch's titles, written through the same
// tables the reader reads (demo files, round trips, the benchmark).
void GerarRetornoItau(const BancoCnab& banco, const TbqCobranca& cobranca, QStringList& retorno);

// The two operations of one bank of the family, as its class holds them.
template <rules::Literal Codigo, rules::Literal Nome>
struct FamiliaItau {
    static BancoCnab Banco() { return {QString::fromLatin1(Codigo.text), rules::detail::nomeDoBanco<Nome>()}; }
    static bool GerarRemessa(TbqCobranca& c, QStringList& remessa) { return GerarRemessaItau(Banco(), c, remessa); }
    static bool LerRetorno(TbqCobranca& c, const LinhasRetorno& retorno) { return LerRetornoItau(Banco(), c, retorno); }
};

namespace itau {
const records::RecordLayout& CabecalhoRemessa();
const records::RecordLayout& DetalheRemessa();
const records::RecordLayout& CabecalhoRetorno();
const records::RecordLayout& DetalheRetorno();
} // namespace itau

// The trailer of the 400-character files: "9", blanks, the line number.
const records::RecordLayout& Trailer400();

} // namespace praxo::boleto::cnab

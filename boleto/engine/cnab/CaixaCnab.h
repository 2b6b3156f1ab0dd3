// Bank 104 (Caixa): the one bank of the engine whose files come in both layouts. The
// batch's LayoutArquivo chooses the remittance layout; the first line's length chooses the
// return layout.
#pragma once

#include "boleto/engine/model/LinhasRetorno.h"
#include "records/RecordLayout.h"

#include <QStringList>

namespace praxo::boleto {
class TbqCobranca;
}

namespace praxo::boleto::cnab {

bool GerarRemessaCaixa(TbqCobranca& cobranca, QStringList& remessa);
bool LerRetornoCaixa(TbqCobranca& cobranca, const LinhasRetorno& retorno);
// The return the bank would send for the batch's titles in its LayoutArquivo, through the
// reader's own tables (demo files, round trips, the benchmark).
void GerarRetornoCaixa(const TbqCobranca& cobranca, QStringList& retorno);

namespace caixa {
// 240 characters.
const records::RecordLayout& CabecalhoArquivo();
const records::RecordLayout& CabecalhoLote();
const records::RecordLayout& SegmentoP();
const records::RecordLayout& SegmentoQ();
const records::RecordLayout& SegmentoT();
const records::RecordLayout& SegmentoU();
const records::RecordLayout& TrailerLote();
const records::RecordLayout& TrailerArquivo();
// 400 characters (the trailer is Trailer400).
const records::RecordLayout& CabecalhoRemessa400();
const records::RecordLayout& DetalheRemessa400();
const records::RecordLayout& CabecalhoRetorno400();
const records::RecordLayout& DetalheRetorno400();
// The same details for a nosso número of more than ten digits (Caixa's own 17): the number
// at 57-73, the company's number shortened to 38-56.
const records::RecordLayout& DetalheRemessa400Longo();
const records::RecordLayout& DetalheRetorno400Longo();
// The nosso número as the 17 positions that hold it in segments P (41-57) and T (40-56): a
// number of up to `curta` digits (11 in P, 10 in T) zero-filled to `curta` behind blanks,
// where the layout has always carried it; a longer one zero-filled to all 17. A number of
// more than 17 digits is returned as it is, and the record refuses it.
QString NossoNumeroDoSegmento(const QString& numero, int curta);
// Whether the number needs the long 400 detail.
bool NossoNumeroLongo400(const QString& numero);
} // namespace caixa

} // namespace praxo::boleto::cnab

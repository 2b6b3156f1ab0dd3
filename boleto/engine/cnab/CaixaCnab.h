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
} // namespace caixa

} // namespace praxo::boleto::cnab

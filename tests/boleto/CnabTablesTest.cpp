// Every record table of the engine's CNAB files covers its line exactly: no gap, no
// overlap, literals that fill their fields, the declared length.
#include "boleto/engine/cnab/CaixaCnab.h"
#include "boleto/engine/cnab/ItauCnab400.h"
#include "records/RecordLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace praxo::boleto::cnab;

TEST(TabelasCnab, CobremALinhaInteira) {
    const praxo::records::RecordLayout* tabelas[] = {
        &itau::CabecalhoRemessa(),   &itau::DetalheRemessa(),     &itau::CabecalhoRetorno(),
        &itau::DetalheRetorno(),     &Trailer400(),               &caixa::CabecalhoArquivo(),
        &caixa::CabecalhoLote(),     &caixa::SegmentoP(),         &caixa::SegmentoQ(),
        &caixa::SegmentoT(),         &caixa::SegmentoU(),         &caixa::TrailerLote(),
        &caixa::TrailerArquivo(),    &caixa::CabecalhoRemessa400(), &caixa::DetalheRemessa400(),
        &caixa::CabecalhoRetorno400(), &caixa::DetalheRetorno400(),
    };
    for (const auto* tabela : tabelas)
        EXPECT_EQ(praxo::records::CheckLayout(*tabela).join(u'\n').toStdString(), "") << tabela->name.toStdString();
}

} // namespace

// The payable list's printout: the searched titles with their supplier, and the amounts
// summed on the closing "Total" line.
#include "TF_Titulo_Pagar.h"

#include "PayableQuery.h"

#include "forms/base/ListStatementPages.h"
#include "forms/base/TF_Listagem.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"

namespace praxo {

void TF_Titulo_Pagar::MontaListagem(TF_Listagem& listagem) {
    listagem.QRLabel1 = QStringLiteral("Listagem ") + windowTitle();
    listagem.Usuario = UsuarioBanco(session_).trimmed();
    listagem.Sessao = &session_;
    const QString valor = QStringLiteral("##,##0.00");
    const QVector<ListagemColuna> colunas = {
        {QStringLiteral("Emp."), QStringLiteral("CODIGO_EMPRESA"), 0, 30, true},
        {QStringLiteral("Chave"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 0, 50, true},
        {QStringLiteral("Esp."), QStringLiteral("CODIGO_ESPECIE"), 0, 30, false},
        {QStringLiteral("Número"), QStringLiteral("NUMERO_TITULO"), 0, 75, false},
        {QStringLiteral("Fornecedor"), QStringLiteral("CODIGO_CLIENTE_FORNECEDOR"), 0, 45, true},
        {QStringLiteral("Favorecido"), QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), 0, 200, false},
        {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO"), 0, 62, false},
        {QStringLiteral("Vencimento"), QStringLiteral("DATA_VENCIMENTO"), 0, 62, false},
        {QStringLiteral("Moeda"), QStringLiteral("CIFRA"), 0, 35, false},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), 0, 80, true, valor, true},
        {QStringLiteral("Valor Atualizado"), QStringLiteral("VALOR_ATUALIZADO"), 0, 85, true, valor, true},
        {QStringLiteral("Valor Aberto"), QStringLiteral("VALOR_ABERTO"), 0, 80, true, valor, true},
        {QStringLiteral("Liquidação"), QStringLiteral("DATA_BAIXA"), 0, 62, false},
        {QStringLiteral("Situação"), QStringLiteral("SITUACAO"), 0, 60, false},
        {QStringLiteral("Modalidade"), QStringLiteral("DESCRICAO_MODALIDADE_PAGAMENTO"), 0, 90, false},
    };
    if (!query_->Active()) {
        listagem.CriaRelatorio(*query_, colunas);
        return;
    }
    // The whole search, read a page at a time as it is painted: the rows the grid holds
    // stay as they are, and the ones it has not read yet are not all brought in.
    listagem.CriaRelatorio(ListStatementPages::Of(session_, *query_, colunas), colunas);
}

void TF_Titulo_Pagar::B_PrintClick() {
    TF_Listagem listagem;
    MontaListagem(listagem);
    listagem.Preview(this);
}

} // namespace praxo

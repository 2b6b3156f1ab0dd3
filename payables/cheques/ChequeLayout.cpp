/*
 * Reads a bank's row once and copies it into a plain LayoutCheque, so the faces can be placed
 * without going back to the database. The measures are taken as stored: a zero width or count
 * passes here and is refused later by ValidaLayout.
 */
#include "ChequeLayout.h"

#include "database/Query.h"
#include "platform/Errors.h"
#include "platform/Field.h"

namespace praxo::cheque {

LayoutCheque LeLayoutCheque(Session& session, int codigoBanco) {
    Query q(session, QStringLiteral("TB_Banco"));
    q.SQL = QStringLiteral(
        "SELECT codigo_banco, nome, quantidade_linhas, largura, quantidade_cheques, impressao_oitavos,"
        "       linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2,"
        "       linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano"
        "  FROM praxo_fin.banco WHERE codigo_banco = :banco");
    q.ParamByName(QStringLiteral("banco"), codigoBanco);
    q.Open();
    if (q.Eof())
        throw Error(QStringLiteral("Banco %1 não cadastrado.").arg(codigoBanco));
    // Reads a column of the current row through a reference to q, so it must not be used after the
    // query is gone.
    auto i = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsInteger(); };
    LayoutCheque l;
    l.codigoBanco = codigoBanco;
    l.nome = q.FieldByName(QStringLiteral("nome")).AsString();
    l.quantidadeLinhas = i("quantidade_linhas");
    l.largura = i("largura");
    l.quantidadeCheques = i("quantidade_cheques");
    // The value 1 selects eight lines per inch; with another value ImprimeCheques falls back to
    // six.
    l.oitavos = i("impressao_oitavos") == 1;
    l.valor = {i("linha_valor"), i("coluna_valor")};
    l.extenso1 = {i("linha_extenso1"), i("coluna_extenso1")};
    l.extenso2 = {i("linha_extenso2"), i("coluna_extenso2")};
    l.nominal = {i("linha_nominal"), i("coluna_nominal")};
    l.data = {i("linha_data"), i("coluna_data")};
    l.ano = {i("linha_ano"), i("coluna_ano")};
    return l;
}

} // namespace praxo::cheque

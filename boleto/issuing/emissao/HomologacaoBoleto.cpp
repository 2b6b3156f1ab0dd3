/*
 * Records the settings a boleto was issued with while its account and collection kind are under
 * homologation, and reports later changes to them. validaHomologacaoBoleto drives it: it clears
 * the title's old divergences, finds the homologation record, builds the current key with
 * montaChaveHomologacao and then either stamps it or compares it with the stored one. The key is
 * purely positional, so the column lists, the joined values and the labels must keep the same
 * order. Differences go to a table, where existeDivergenciaHomologacao looks for them afterwards.
 */
#include "HomologacaoBoleto.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "routines/text/Scrambler.h"

namespace praxo::boleto {
namespace {

// Positions 1 to 41 and 54 to 58 come from the title row under these columns.
const char* const kColunasInicio[] = {
    "NUMERO_DOCUMENTO_BOLETO", "IMPRESSAO_VENCIMENTO_FAT", "COMPLEMENTO_CEDENTE", "VALOR_MINIMO_BOLETO",
    "NAO_EMITE_BOLETO_FATURAMENTO", "TAXA_ADICIONAL", "PERCENTUAL_MORA_DIARIA", "LOCAL_PAGAMENTO", "CARTEIRA",
    "CARTEIRA_IMPRESSAO", "ESPECIE_BOLETO", "NOME_CEDENTE", "IMPRIME_ENDERECO_CEDENTE", "ENDERECO_CEDENTE",
    "IMPRIME_SACADOR_AVALISTA", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR", "NOSSO_NUMERO_REGRA_PADRAO",
    "ACEITE_COBRANCA", "CODIGO_CEDENTE_FORMATADO", "CODIGO_CEDENTE", "DIGITO_CEDENTE", "CODIGO_EMPRESA_BANCO",
    "IDENTIFICACAO_EMPRESA_COBRANCA", "SEQ_CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT",
    "DIGITO_CONTA_CORRENTE_DEFAULT", "TIPO_CONTA", "MULTA", "TIPO_IDENTIFICADOR_BOLETO", "COBRANCA_REGISTRADA",
    "TIPO_COBRANCA_CARTEIRA", "CIP", "BOLETO_RESPONSABILIDADE", "DIAS_PROTESTO", "CODIGO_CONVENIO_PAGAMENTO",
    "LINHA_DIGITAVEL_RECIB_PAGADOR", "OPERACAO_DAYCOVAL", "CODIGO_CEDENTE_DAYCOVAL", "DIGITO_CEDENTE_DAYCOVAL",
    "NOME_BENEFICIARIO"};
// The last five positions, 54 to 58. They sit apart because the values supplied by the caller come
// between them and the first 41.
const char* const kColunasFim[] = {"NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO", "QUANTIDADE_RESTA_MSG",
                                   "FLAG_MENSAGEM"};

// Must equal the number of labels in RotulosChaveHomologacao, because comparaChave uses it as the
// bound when indexing them.
constexpr int PosicoesVersao1 = 58;
const QString kQuantidade = QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE");

// A null still yields an empty piece, so the settings after it keep their positions in the key.
QString texto(const Dataset& t, const char* coluna) {
    const Field& f = t.FieldByName(QLatin1String(coluna));
    return f.IsNull() ? QString() : f.AsString();
}

// The row of the check in progress.
struct RegistroHomologacao {
    // Filled step by step by validaHomologacaoBoleto; id stays 0 until the homologation record is
    // found.
    double id = 0;
    QString homologado, chave, versao;
    double titulo = 0, especie = 0, conta = 0;
};

// Writes one changed setting. The insert leaves out backend_pid and backend_start, by which the
// delete and the count below pick out this session's rows, so the database has to fill them in.
void gravaDivergencia(Session& s, const RegistroHomologacao& r, const QString& campo, const QString& antigo,
                      const QString& novo) {
    s.Execute(QStringLiteral("INSERT INTO praxo_fin.divergencia_homologacao_boleto (sequencial_conta_corrente,\n"
                             "  id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo)\n"
                             "VALUES (:conta, :especie, :titulo, :campo, :antigo, :novo)"),
              {{QStringLiteral("conta"), r.conta},
               {QStringLiteral("especie"), r.especie},
               {QStringLiteral("titulo"), r.titulo},
               {QStringLiteral("campo"), campo},
               {QStringLiteral("antigo"), antigo},
               {QStringLiteral("novo"), novo}});
}

// Overwrites the stored key and adds a history row. It runs for each boleto issued during
// homologation, so the settings of the last one become the reference for later comparisons. One
// server time and one user are read up front so that both rows agree.
void gravaChave(Session& s, const RegistroHomologacao& r, const QString& cifrada) {
    const QDateTime agora = DataHoraServidor(s);
    const QString usuario = UsuarioBanco(s);
    bool numero = false;
    int versao = r.versao.toInt(&numero);
    // A version text that is not a number is stored as 1.
    if (!numero) versao = 1;
    // An empty homologado becomes '0', which validaHomologacaoBoleto also treats as still under
    // homologation; a homologado already filled is left alone, so stamping never ends the
    // homologation by itself.
    s.Execute(QStringLiteral("UPDATE praxo_fin.homologacao_boleto\n"
                             "   SET chave_boleto = :chave,\n"
                             "       homologado = CASE WHEN coalesce(homologado, '') = '' THEN '0' ELSE homologado END,\n"
                             "       data_chave_boleto = :data, usuario_chave_boleto = :usuario, versao_chave_boleto = :versao\n"
                             " WHERE id_homologacao_boleto = :id_homologacao_boleto "),
              {{QStringLiteral("chave"), cifrada},
               {QStringLiteral("data"), agora},
               {QStringLiteral("usuario"), usuario},
               {QStringLiteral("versao"), QString::number(versao)},
               {QStringLiteral("id_homologacao_boleto"), r.id}});
    // Type 'B' marks the row, and the title kept here tells which boleto caused the stamp.
    s.Execute(QStringLiteral("INSERT INTO praxo_fin.historico_homologacao (id_historico_homologacao,\n"
                             "  sequencial_conta_corrente, id_especie_cobranca, tipo, sequencial_titulo_receber, usuario, data)\n"
                             "VALUES (nextval('praxo_fin.sq_historico_homologacao'), :conta, :especie, 'B', :titulo, :usuario, :data)"),
              {{QStringLiteral("conta"), r.conta},
               {QStringLiteral("especie"), r.especie},
               {QStringLiteral("titulo"), r.titulo},
               {QStringLiteral("usuario"), usuario},
               {QStringLiteral("data"), agora}});
}

// Deciphers the stored key and sets it against the one in force, piece by piece. It changes
// nothing in the homologation record: its results are divergence rows and, when the counts differ,
// a warning box.
void comparaChave(Session& s, const RegistroHomologacao& r, const QString& emVigor) {
    // Mode "D" undoes the "E" with which validaHomologacaoBoleto enciphers the key before stamping
    // it.
    const QString guardada =
        r.chave.isEmpty() ? QString() : CriptografaTexto(QStringLiteral("D"), r.chave, QString());
    const QStringList antigas = SeparaTexto(guardada, QStringLiteral("|"));
    const QStringList novas = SeparaTexto(emVigor, QStringLiteral("|"));
    if (r.versao != QLatin1String("1")) return;
    // Equal counts mean piece i is the same setting in both keys. If CARTEIRA, the ninth piece,
    // went from 17 to 18, one row is written with the label "Carteira", old value 17 and new value
    // 18.
    if (antigas.size() == novas.size()) {
        const QStringList& rotulos = RotulosChaveHomologacao();
        // A setting that itself contains "|" adds pieces; without this cap the loop would run past
        // the 58 labels.
        const qsizetype n = std::min<qsizetype>(antigas.size(), PosicoesVersao1);
        for (qsizetype i = 0; i < n; ++i)
            if (antigas.at(i) != novas.at(i)) gravaDivergencia(s, r, rotulos.at(i), antigas.at(i), novas.at(i));
        return;
    }
    // With different counts the positions no longer line up and a comparison would pair unrelated
    // settings, so a single row about the quantity stands for all. Each count is written less one:
    // 58 pieces appear as 57.
    gravaDivergencia(s, r, kQuantidade, QString::number(antigas.size() - 1), QString::number(novas.size() - 1));
    Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Erro ::."),
                      QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"), mbOK,
                      mbOK);
}

} // namespace

const QStringList& RotulosChaveHomologacao() {
    // Built on the first call and shared afterwards. Label i names piece i of the key, so a
    // setting added to or moved in montaChaveHomologacao must be added or moved here as well.
    static const QStringList rotulos = {
        QStringLiteral("Número Documento"), QStringLiteral("Impressão Vencimento"), QStringLiteral("Complemento Cedente"),
        QStringLiteral("Valor Mínimo Boleto"), QStringLiteral("Não Imprimir/Enviar Boleto no Faturamento"),
        QStringLiteral("Taxa Adicional"), QStringLiteral("Mora Diária"), QStringLiteral("Local Pagamento"),
        QStringLiteral("Carteira"), QStringLiteral("Carteira Boleto"), QStringLiteral("Espécie Boleto"),
        QStringLiteral("Nome Cedente"), QStringLiteral("Imprime Endereço Cedente"), QStringLiteral("Endereço Cedente"),
        QStringLiteral("Imprime Sacador Avalista"), QStringLiteral("Uso Banco"), QStringLiteral("Imprime Dígito Verificador"),
        QStringLiteral("Seguir Regra Padrão para o Nosso Número"), QStringLiteral("Aceite"),
        QStringLiteral("Código Cedente Formatado"), QStringLiteral("Código Cedente"), QStringLiteral("Dígito Cedente"),
        QStringLiteral("Código Empresa Banco"), QStringLiteral("Identificação Empresa"),
        QStringLiteral("Sequencial Conta Corrente Default"), QStringLiteral("Conta Corrente Default"),
        QStringLiteral("Dígito Conta Corrente Default"), QStringLiteral("Tipo Conta"), QStringLiteral("Multa"),
        QStringLiteral("Tipo Identificador Boleto"), QStringLiteral("Cobrança Registrada"), QStringLiteral("Tipo Cobrança"),
        QStringLiteral("CIP"), QStringLiteral("Responsabilidade Boleto"), QStringLiteral("Dias Protesto"),
        QStringLiteral("Convênio Pagamento"), QStringLiteral("Imprime Linha Digitável no Recibo do Pagador"),
        QStringLiteral("Operação DAYCOVAL"), QStringLiteral("Código Cedente DAYCOVAL"),
        QStringLiteral("Dígito Cedente DAYCOVAL"), QStringLiteral("Nome Beneficiário"),
        QStringLiteral("Imprime Comprovante Entrega"), QStringLiteral("Observação"), QStringLiteral("Posto Agência"),
        QStringLiteral("Conta Correspondente"), QStringLiteral("Banco Correspondente"), QStringLiteral("Agencia Default"),
        QStringLiteral("Dígito Agência Default"), QStringLiteral("Agência Correspondente"),
        QStringLiteral("Dígito Agência Correspondente"), QStringLiteral("Conta Correspondente"),
        QStringLiteral("Dígito Conta Correspondente"), QStringLiteral("Desconto Abatimento Boleto"),
        QStringLiteral("Início Faixa"), QStringLiteral("Fim Faixa"), QStringLiteral("Prefixo/Código Convenio"),
        QStringLiteral("Quantidade para Aviso"), QStringLiteral("Exibir Aviso de Término da Faixa")};
    return rotulos;
}

QString montaChaveHomologacao(const Dataset& t, const ValoresHomologacao& v) {
    QStringList partes;
    for (const char* coluna : kColunasInicio) partes << texto(t, coluna);
    // Positions 42 to 53. dadosAgenciaBoleto is one text but fills six of them, 47 to 52, which
    // holds only while it carries exactly five "|".
    partes << v.imprimeComprovanteEntrega << v.observacaoBoleto << v.postoAgencia
           << texto(t, "SEQ_CONTA_CORRESPONDENTE") << texto(t, "BANCO_CORRESPONDENTE") << v.dadosAgenciaBoleto
           << v.descontoAbatimentoBoleto;
    for (const char* coluna : kColunasFim) partes << texto(t, coluna);
    return partes.join(u'|');
}

bool validaHomologacaoBoleto(Session& s, const Dataset& t, const ValoresHomologacao& valores) {
    // Leaves before the delete, so without a title row no earlier divergence is touched.
    if (t.IsEmpty()) return false;
    RegistroHomologacao r;
    r.titulo = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    // Runs ahead of the exits below; otherwise a title whose check ends early would still show the
    // divergences of a previous one. Process ids are reused, so the session's start is matched
    // along with the pid.
    s.Execute(QStringLiteral("DELETE FROM praxo_fin.divergencia_homologacao_boleto\n"
                             " WHERE backend_pid = pg_backend_pid() AND backend_start = praxo.inicio_sessao()\n"
                             "   AND sequencial_titulo_receber = :titulo"),
              {{QStringLiteral("titulo"), r.titulo}});
    const Field& correspondente = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    // The correspondent account, when there is one, is the one homologated; the default account
    // counts only when it is null.
    r.conta = correspondente.IsNull() ? t.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).AsFloat()
                                      : correspondente.AsFloat();
    r.especie = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat();
    Dataset h;
    s.Select(h,
             QStringLiteral("SELECT id_homologacao_boleto, homologado, chave_boleto, data_chave_boleto, usuario_chave_boleto,\n"
                            "       versao_chave_boleto, id_especie_cobranca, sequencial_conta_corrente\n"
                            "  FROM praxo_fin.homologacao_boleto\n"
                            " WHERE id_especie_cobranca = :id_especie_cobranca AND sequencial_conta_corrente = :sequencial_conta_corrente"),
             {{QStringLiteral("id_especie_cobranca"), r.especie}, {QStringLiteral("sequencial_conta_corrente"), r.conta}});
    if (h.IsEmpty()) return false;  // never homologated: nothing to check
    r.id = h.Fields(0).AsFloat();
    r.homologado = h.Fields(1).AsString();
    r.chave = h.Fields(2).AsString();
    r.versao = h.Fields(5).AsString().trimmed();
    // Records without a version, or with version 0, are read as version 1.
    if (r.versao.isEmpty() || r.versao == QLatin1String("0")) r.versao = QStringLiteral("1");
    if (r.versao != QLatin1String("1")) return false;  // no other composition is defined
    const QString chave = montaChaveHomologacao(t, valores);
    // Not yet homologated: the key is stamped instead of compared, and no divergence can arise.
    if (r.homologado.isEmpty() || r.homologado == QLatin1String("0")) {
        gravaChave(s, r, chave.isEmpty() ? chave : CriptografaTexto(QStringLiteral("E"), chave, QString()));
        return true;
    }
    comparaChave(s, r, chave);
    // False even when divergences were written; the caller learns of those through
    // existeDivergenciaHomologacao.
    return false;
}

bool existeDivergenciaHomologacao(Session& s, double titulo) {
    // Uses the same session and title filter as the delete in validaHomologacaoBoleto, so it sees
    // just the rows of the latest check.
    return s.SelectValue(QStringLiteral("SELECT count(1)qtde\n"
                                        "  FROM praxo_fin.divergencia_homologacao_boleto\n"
                                        " WHERE backend_pid = pg_backend_pid() AND backend_start = praxo.inicio_sessao()\n"
                                        "   AND sequencial_titulo_receber = :titulo"),
                         {{QStringLiteral("titulo"), titulo}})
               .toLongLong() > 0;
}

} // namespace praxo::boleto

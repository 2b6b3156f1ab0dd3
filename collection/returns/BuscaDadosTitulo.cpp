// BuscaDadosTitulo: fills the current return line from its title, the title's collection
// parameters and the account. The rules are written once here; where the data comes from
// is ConsultaDadosTitulo (the database here, memory in the form in memory).
#include "TF_ArquivoRetornoDetalhe.h"

#include "ConsultaHelpers.h"

#include "database/Query.h"
#include "database/Session.h"

#include <cmath>
#include <optional>

namespace praxo {

namespace {

// Keys travel as doubles; rounding rather than cutting keeps a value such as 41.9999999 at 42,
// where a plain cast would give 41.
qlonglong chave(double valor) { return qlonglong(std::llround(valor)); }

// A missing value either becomes 0 or clears the field, as the caller asks, and a field that is
// already null is not touched again.
void copia(Field& destino, const QVariant& valor, bool nuloComoZero = false) {
    if (!valor.isValid() || valor.isNull()) {
        if (nuloComoZero)
            destino.SetAsInteger(0);
        else if (!destino.IsNull())
            destino.Clear();
        return;
    }
    // The kinds the lookups give go in typed; each write converts as SetValue would.
    switch (valor.typeId()) {
    case QMetaType::Int: destino.SetAsInteger(valor.toInt()); break;
    case QMetaType::LongLong: destino.SetAsLargeInt(valor.toLongLong()); break;
    case QMetaType::Double: destino.SetAsFloat(valor.toDouble()); break;
    default: destino.SetValue(valor); break;
    }
}

// Writes a number only when the line does not hold it yet (most lines keep the zeros a new
// line starts with, and a write costs more than the look).
void poe(Field& f, double valor) {
    // The null test comes first so that a 0 is still written over a null field instead of being
    // taken as already there.
    if (f.IsNull() || f.AsFloat() != valor)
        f.SetAsFloat(valor);
}

// The whole-number twin of the one above; the type of the argument picks it, as with the 1 or 0 of
// the flags.
void poe(Field& f, int valor) {
    if (f.IsNull() || f.AsInteger() != valor)
        f.SetAsInteger(valor);
}

// A null column comes back as an invalid QVariant, which copia and the isValid tests further down
// treat as no value.
QVariant valorDe(const Query& q, const char* campo) {
    const Field& f = q.FieldByName(QLatin1String(campo));
    return f.IsNull() ? QVariant() : f.Value();
}

} // namespace

// Looks in three places, from cheapest to dearest: the rule of the previous call, the rules kept
// by key for this reading, and the database. Without a reading in memory nothing is kept and each
// call asks the database.
RegraContaRetorno TF_ArquivoRetornoDetalhe::regraConta(double contaOriginal, double titulo,
                                                       const QVariant& carteiraTitulo, double carteiraBanco) {
    // The rule depends on the title through its portfolio only.
    LeituraRetorno* l = Leitura();
    LeituraRetorno::UltimaRegra* ultima = l ? &l->ultimaRegra : nullptr;
    // Type and nullness are compared before the value because QVariant equality may convert
    // between number types. A different type just falls through to the keyed lookup, which costs a
    // little time and not a wrong answer.
    if (ultima && ultima->valida && ultima->conta == chave(contaOriginal) &&
        consulta::mesmoNumero(ultima->carteiraBanco, carteiraBanco) &&
        ultima->carteiraTitulo.typeId() == carteiraTitulo.typeId() &&
        ultima->carteiraTitulo.isNull() == carteiraTitulo.isNull() && ultima->carteiraTitulo == carteiraTitulo)
        return ultima->resposta;
    // Each answer that was not already the last one leaves through here, so the shortcut above
    // holds the most recent rule together with the inputs that gave it.
    auto guarda = [&](const RegraContaRetorno& r) {
        if (ultima)
            *ultima = {true, chave(contaOriginal), carteiraTitulo, carteiraBanco, r};
        return r;
    };
    // The bar separates the parts, so account 1 with portfolio 23 and account 12 with portfolio 3
    // give different keys. A missing portfolio is written "-", which keeps it apart from an empty
    // text.
    const QString chaveMemo =
        QString::number(chave(contaOriginal)) + QLatin1Char('|') +
        (carteiraTitulo.isValid() && !carteiraTitulo.isNull() ? carteiraTitulo.toString() : QStringLiteral("-")) +
        QLatin1Char('|') + NumeroCurto(carteiraBanco);
    if (l)
        if (auto it = l->regras.constFind(chaveMemo); it != l->regras.constEnd())
            return guarda(it.value());
    Query q(RequireSession());
    q.SQL = QStringLiteral(
        "SELECT sequencial_conta_liquidacao, codigo_historico_bancario, codigo_tipo_baixa"
        "  FROM pkg_conta_corrente.ppl_conta_corrente_retorno(CAST(:conta AS bigint),"
        "       CAST(:titulo AS bigint), CAST(:carteira AS numeric))");
    q.ParamByName(QStringLiteral("conta"), chave(contaOriginal));
    q.ParamByName(QStringLiteral("titulo"), chave(titulo));
    q.ParamByName(QStringLiteral("carteira"), NumeroCurto(carteiraBanco));
    q.Open();
    // When the function returns no row the rule stays with its empty values, and it is kept like
    // any other, so the same question is not sent again.
    RegraContaRetorno r;
    if (!q.IsEmpty()) {
        r.contaLiquidacao = valorDe(q, "SEQUENCIAL_CONTA_LIQUIDACAO");
        r.historico = valorDe(q, "CODIGO_HISTORICO_BANCARIO");
        r.tipoBaixa = valorDe(q, "CODIGO_TIPO_BAIXA");
    }
    if (l)
        l->regras.insert(chaveMemo, r);
    return guarda(r);
}

namespace {

// The account columns of a title lookup's row.
DadosConta contaDe(const Query& q) {
    // Reads by column name, so each statement passed here must use these aliases, digito_conta and
    // digito_agencia among them, since both tables call the column digito.
    DadosConta d;
    d.conta = valorDe(q, "SEQUENCIAL_CONTA_CORRENTE");
    d.numeroConta = q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString();
    d.digitoConta = q.FieldByName(QStringLiteral("DIGITO_CONTA")).AsString();
    d.codigoAgencia = q.FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString();
    d.digitoAgencia = q.FieldByName(QStringLiteral("DIGITO_AGENCIA")).AsString();
    d.valorLiquidarRetorno = q.FieldByName(QStringLiteral("VALOR_LIQUIDAR_RETORNO")).AsString();
    return d;
}

// Replaces the six account values together, so a title never ends up with the number of one
// account and the agency of another.
void poeConta(DadosTituloRetorno& d, const DadosConta& c) {
    d.conta = c.conta;
    d.numeroConta = c.numeroConta;
    d.digitoConta = c.digitoConta;
    d.codigoAgencia = c.codigoAgencia;
    d.digitoAgencia = c.digitoAgencia;
    d.valorLiquidarRetorno = c.valorLiquidarRetorno;
}

// The account columns of a line: the account and its agency, when the account exists.
std::optional<DadosConta> leDadosConta(Session& s, qlonglong conta) {
    // The outer join keeps an account that has no agency, as the title half of the full statement
    // does; the agency columns are then null.
    Query q(s);
    q.SQL = QStringLiteral(
        "SELECT c.sequencial_conta_corrente, c.numero_conta, c.digito AS digito_conta,"
        "       ag.codigo_agencia, ag.digito AS digito_agencia,"
        "       coalesce(c.valor_liquidar_retorno, 'P') AS valor_liquidar_retorno"
        "  FROM praxo_fin.conta_corrente c"
        "  LEFT JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = c.sequencial_agencia"
        " WHERE c.sequencial_conta_corrente = CAST(:conta AS bigint)");
    q.ParamByName(QStringLiteral("conta"), conta);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return contaDe(q);
}

} // namespace

// Gives the data from memory when the reading has the title loaded, and otherwise through the
// statement in consultaDadosTitulo. The loaded data belongs to the title alone, so the account and
// its rule, which depend on the line, are added on each call.
DadosTituloRetorno TF_ArquivoRetornoDetalhe::ConsultaDadosTitulo(double contaCorrente, double contaOriginal,
                                                                 double titulo, double carteiraBanco) {
    LeituraRetorno* l = Leitura();
    const qlonglong chaveTitulo = chave(titulo);
    if (l && chaveTitulo != 0) {
        if (const DadosTituloRetorno* carregado = l->Dados(chaveTitulo)) {
            // A copy, because the history, the settlement type and the account written below
            // belong to this line; the loaded entry has to stay as it was for the next line with
            // the same title.
            DadosTituloRetorno d = *carregado;
            const RegraContaRetorno regra = regraConta(contaOriginal, titulo, d.carteiraEspCobranca, carteiraBanco);
            // The rule's value wins and the parameters' value remains when the rule has none, the
            // same choice that the coalesce of ccr and p makes in the statement. The settlement
            // type below follows suit.
            if (regra.historico.isValid() && !regra.historico.isNull())
                d.codigoHistorico = regra.historico;
            if (regra.tipoBaixa.isValid() && !regra.tipoBaixa.isNull())
                d.codigoTipoBaixa = regra.tipoBaixa;
            const qlonglong conta = chave(contaCorrente);
            auto memo = l->dadosConta.find(conta);
            // A missing account is kept too, as an empty optional, so it is looked up once for the
            // whole reading.
            if (memo == l->dadosConta.end())
                memo = l->dadosConta.emplace(conta, leDadosConta(RequireSession(), conta)).first;
            // With no such account the copy keeps the account values it was loaded with.
            if (memo->second)
                poeConta(d, *memo->second);
            return d;
        }
        // A loaded title without its parameters: no row, as the statement answers.
        if (l->TituloCarregado(chaveTitulo))
            return {};
    }
    if (l && chaveTitulo == 0) {
        // No title: the account alone; the same for every line of the account.
        const qlonglong conta = chave(contaCorrente);
        // The account is enough as a key: the account half of the statement reads neither the
        // original account nor the bank's portfolio.
        if (auto it = l->somenteConta.find(conta); it != l->somenteConta.end())
            return it->second;
        DadosTituloRetorno d = consultaDadosTitulo(contaCorrente, contaOriginal, titulo, carteiraBanco);
        l->somenteConta.emplace(conta, d);
        return d;
    }
    // Reached without a reading in memory, or for a title with a key that the reading did not
    // load.
    return consultaDadosTitulo(contaCorrente, contaOriginal, titulo, carteiraBanco);
}

DadosTituloRetorno TF_ArquivoRetornoDetalhe::consultaDadosTitulo(double contaCorrente, double contaOriginal,
                                                                 double titulo, double carteiraBanco) {
    if (!qryLocalizaTitulo_) {
        // Created once and reused for later lines, with only the parameters changing. Both halves
        // of the UNION must list the same 28 columns in the same order, and the names come from
        // the first half, so a new column needs its counterpart among the NULLs of the second. A
        // title that exists but lacks a required row gives nothing at all: the joins drop it from
        // the first half and NOT EXISTS keeps the second half out.
        qryLocalizaTitulo_ = std::make_unique<Query>(RequireSession(), QStringLiteral("qryLocalizaTitulo"));
        // The title with its parameters and account; or, when no title has the key, the
        // account alone. Parameters, history and collection kind are required of a title.
        qryLocalizaTitulo_->SQL = QStringLiteral(
            "SELECT t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_empresa_local, t.numero_titulo,"
            "       coalesce(t.numero_titulo_banco, '.') AS nosso_numero,"
            "       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor,"
            "       round(CASE WHEN cfg.calculo_mora = 'METODO_C' THEN t.valor * t.mora_diaria / 100"
            "                  ELSE t.mora_diaria END, 2) AS valor_mora_diaria,"
            "       t.data_baixa, t.data_desconto, t.desconto, t.data_vencimento,"
            "       (SELECT count(*) FROM praxo_fin.recebimento_titulo r"
            "         WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber) AS qtd_recebimento,"
            "       c.sequencial_conta_corrente, c.numero_conta, c.digito AS digito_conta,"
            "       ag.codigo_agencia, ag.digito AS digito_agencia,"
            "       h.codigo_especie_movimento,"
            "       coalesce(ccr.codigo_historico_bancario, p.codigo_historico) AS codigo_historico,"
            "       coalesce(ccr.codigo_tipo_baixa, p.codigo_tipo_baixa) AS codigo_tipo_baixa,"
            "       p.rec_acrescimo1 AS conta_acrescimo1, p.tipo_desconto_cobranca, p.instrucao_abatimento_cobranca,"
            "       p.rec_desconto1 AS conta_desconto1, ccr.codigo_carteira AS carteira_titulo,"
            "       e.codigo_carteira AS carteira_esp_cobranca,"
            "       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor_aberto,"
            "       coalesce(c.valor_liquidar_retorno, 'P') AS valor_liquidar_retorno"
            "  FROM praxo_fin.titulo_receber t"
            "  JOIN praxo_fin.parametros p ON p.codigo_empresa = t.codigo_empresa_local"
            "  JOIN praxo_fin.historico_bancario h ON h.codigo_historico_bancario = p.codigo_historico"
            "  JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca"
            "  CROSS JOIN praxo.config_praxo cfg"
            "  CROSS JOIN pkg_conta_corrente.ppl_conta_corrente_retorno(CAST(:conta_original AS bigint),"
            "             CAST(:titulo AS bigint), CAST(:carteira_banco AS numeric)) ccr"
            "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = CAST(:conta AS bigint)"
            "  LEFT JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = c.sequencial_agencia"
            " WHERE t.sequencial_titulo_receber = CAST(:titulo AS bigint)"
            " UNION ALL "
            "SELECT NULL, NULL, NULL, '', '.', NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            "       c.sequencial_conta_corrente, c.numero_conta, c.digito, ag.codigo_agencia, ag.digito,"
            "       NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            "       coalesce(c.valor_liquidar_retorno, 'P')"
            "  FROM praxo_fin.conta_corrente c"
            "  JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = c.sequencial_agencia"
            " WHERE c.sequencial_conta_corrente = CAST(:conta AS bigint)"
            "   AND NOT EXISTS (SELECT 1 FROM praxo_fin.titulo_receber t"
            "                    WHERE t.sequencial_titulo_receber = CAST(:titulo AS bigint))");
    }
    Query& q = *qryLocalizaTitulo_;
    // Each key is bound once by name although the statement uses it in several places; all four
    // must be set before each Open, since the query still holds the previous line's values.
    q.ParamByName(QStringLiteral("titulo"), chave(titulo));
    q.ParamByName(QStringLiteral("conta"), chave(contaCorrente));
    q.ParamByName(QStringLiteral("conta_original"), chave(contaOriginal));
    q.ParamByName(QStringLiteral("carteira_banco"), NumeroCurto(carteiraBanco));
    q.Open();

    DadosTituloRetorno d;
    if (q.IsEmpty())
        return d;
    // A row alone sets this, even the account-only row whose title is null; the caller has to test
    // the title separately.
    d.encontrado = true;
    ColunasDadosTitulo(q).Le(d);
    poeConta(d, contaDe(q));
    return d;
}

// Writes the current line in groups chosen by the five flags, after a part that is written
// whatever the flags say: the overdue mark, the due date and the title's portfolio. Answers true
// when both the title and the account were found. A problem is reported as text in OBS_IMPORTACAO,
// and a missing discount instruction ends the work with Abort.
bool TF_ArquivoRetornoDetalhe::BuscaDadosTitulo(double ContaCorrente, double ContaCorrenteOriginal,
                                                double TituloReceber, bool SetarDadosOcorrencia,
                                                bool SetarDadosParametros, bool SetarValorRecebimento,
                                                bool SetarDadosConta, bool SetarDadosAgencia) {
    using C = ColunaRetorno;
    Dataset& linha = cdsRetorno;
    auto campo = [this](C coluna) -> Field& { return Coluna(coluna); };

    const DadosTituloRetorno d = ConsultaDadosTitulo(ContaCorrente, ContaCorrenteOriginal, TituloReceber,
                                                     campo(C::CARTEIRA_BANCO).AsFloat());
    // Finding a row is not finding the title, since the account-only row has a null title key. The
    // result needs both keys.
    const bool tituloEncontrado = d.encontrado && d.titulo.isValid() && !d.titulo.isNull();
    const bool resultado = tituloEncontrado && d.conta.isValid() && !d.conta.isNull();

    // Puts the line in edit mode before the first write; the method does not post it, so the line
    // is still being edited when it returns.
    linha.Edit();
    // The payment's reference date: the operation date, else the movement date, else the
    // credit date.
    QDate referencia = campo(C::DATA_OPERACAO).IsNull() ? campo(C::DATA_MOVIMENTO).AsDate() : campo(C::DATA_OPERACAO).AsDate();
    if (!referencia.isValid())
        referencia = campo(C::DATA_CREDITO).AsDate();
    // A title without a due date gets the day count's zero date (30/12/1899); a zero
    // date is earlier than any payment, so such a line reads as overdue.
    static const QDate dataZero(1899, 12, 30);
    const QDate vencimento = d.dataVencimento.isValid() ? d.dataVencimento : dataZero;
    // The comparison is strict: a title due on the 10th and paid on the 10th gives 0, paid on the
    // 11th gives 1. With none of the three dates the line is not marked overdue.
    poe(campo(C::VENCIDO), referencia.isValid() && vencimento < referencia ? 1 : 0);
    campo(C::DATA_VENCIMENTO).SetAsDate(vencimento);
    campo(C::CARTEIRA_TITULO).SetAsFloat(d.carteiraEspCobranca.isValid() && !d.carteiraEspCobranca.isNull()
                                            ? d.carteiraEspCobranca.toDouble()
                                            : 0);

    const int ocorrencia = campo(C::CODIGO_OCORRENCIA).AsInteger();
    const int bancoRetorno = InteiroCabecalho(ColunaCabecalho::CODIGO_BANCO);
    // The instruction the occurrence stands for at the return's bank (asked once, used twice).
    const int instrucao = BuscaInstrucaoBanco(ocorrencia, bancoRetorno);
    // Written before the checks below, so a line that is refused still shows what its occurrence
    // means.
    if (SetarDadosOcorrencia)
        campo(C::DESCRICAO_OCORRENCIA).SetAsString(DescricaoInstrucaoCobranca(instrucao));

    // The keys as the messages write them (only a line with a message needs them).
    const auto chaveTitulo = [TituloReceber] { return NumeroCurto(TituloReceber); };
    const auto chaveConta = [ContaCorrente] { return NumeroCurto(ContaCorrente); };
    // Neither title nor account: the message is left on the line and none of the flagged groups is
    // written.
    if (!d.encontrado) {
        campo(C::OBS_IMPORTACAO).SetAsString(QStringLiteral("Chave Tít(%1) Chave Conta Corrente(%2) não encontrados!")
                                                .arg(chaveTitulo(), chaveConta()));
        return false;
    }
    // An occurrence with no instruction at this bank also leaves the groups unwritten, but the
    // answer can still be true, as title and account may both exist. A caller that needs to know
    // of this case has to look at the message.
    if (instrucao == 0) {
        campo(C::OBS_IMPORTACAO).SetAsString(
            QStringLiteral("Chave Tít(%1) - Código Instrução (%2) Não Cadastrado para esse Banco. Por favor Verifique "
                           "no cadasro de Instrução Cobrança, Grade Instrução Banco !")
                .arg(chaveTitulo(), QString::number(ocorrencia)));
        return resultado;
    }
    // No return here: the groups below are still written with what was found, so a line without
    // its title can get its account and agency. When both are missing the message names the title.
    if (!resultado) {
        if (!tituloEncontrado)
            campo(C::OBS_IMPORTACAO).SetAsString(QStringLiteral("Chave Tít(%1) não encontrado!").arg(chaveTitulo()));
        else
            campo(C::OBS_IMPORTACAO).SetAsString(QStringLiteral("Chave Conta Corrente(%1) não encontrados!").arg(chaveConta()));
    }

    // Type "I" needs an abatement instruction, and null, 0 or a negative code counts as not
    // configured. The check comes before the groups, so none of them is half written when Abort is
    // thrown.
    if (d.tipoDescontoCobranca == QLatin1String("I") &&
        (!d.instrucaoAbatimentoCobranca.isValid() || d.instrucaoAbatimentoCobranca.isNull() ||
         d.instrucaoAbatimentoCobranca.toDouble() <= 0)) {
        ExibeMensagem(QStringLiteral("Nos parametros financeiros foi informado que quando houver desconto terá que "
                                     "gerar uma instrução de abatimento porém a mesma não foi configurada, por favor, "
                                     "informe-a na aba \"Cobrança, quadro Arquivos Remessa/Retorno, campo Forma de "
                                     "Desconto"),
                      TtipoMensagem::alerta);
        throw Abort();
    }

    if (SetarDadosParametros) {
        copia(campo(C::CODIGO_EMPRESA), d.codigoEmpresa);
        copia(campo(C::CONTA_ACRESCIMO1), d.contaAcrescimo1);
        copia(campo(C::CONTA_DESCONTO1), d.contaDesconto1);
        copia(campo(C::CODIGO_TIPO_BAIXA), d.codigoTipoBaixa);
        // The history is the one value here that becomes 0 when missing; the other copied values
        // clear their field.
        copia(campo(C::CODIGO_HISTORICO), d.codigoHistorico, true);
        copia(campo(C::CODIGO_ESPECIE_MOVIMENTO), d.codigoEspecieMovimento);
        campo(C::NUMERO_TITULO).SetAsString(d.numeroTitulo);
        campo(C::VALOR_LIQUIDAR_RETORNO).SetAsString(d.valorLiquidarRetorno);
        // The "." is what the statement gives for a title without a bank number, so 1 marks a line
        // whose number is still to be recorded on the title.
        poe(campo(C::ATUALIZA_NOSSO_NUMERO), d.nossoNumero == QLatin1String(".") ? 1 : 0);
    }
    // Needs the title itself, because the account-only row has no value to compare with the
    // payment.
    if (SetarValorRecebimento && tituloEncontrado) {
        const double pago = campo(C::VALOR_PAGO).AsFloat();
        // Works from the amount paid as the line holds it; VALOR_PAGO is rounded further down,
        // after the surcharge, discount and gross value have been calculated from the unrounded
        // figure.
        const ValoresRecebimento v = CalculaValoresRecebimento(d.valor, pago, campo(C::DATA_MOVIMENTO).AsDate(),
                                                               d.dataDesconto, d.desconto, d.qtdRecebimento);
        poe(campo(C::VALOR_ACRESCIMO), v.acrescimo);
        poe(campo(C::VALOR_DESCONTO), v.desconto);
        poe(campo(C::VALOR_BRUTO), v.bruto);
        poe(campo(C::VALOR_TITULO), ArredondaCentavos(d.valor));
        // Writes back only when rounding changes the amount: 150.237 becomes 150.24, and an amount
        // already in whole cents is left alone.
        if (ArredondaCentavos(pago) != pago)
            campo(C::VALOR_PAGO).SetAsFloat(ArredondaCentavos(pago));
        campo(C::VALOR_ABERTO).SetAsFloat(ArredondaCentavos(d.valorAberto));
    }
    // Does not ask whether the account was found; with a missing account the fields take the
    // values that the lookup left, replacing what the line had before. The agency group below
    // works the same way.
    if (SetarDadosConta) {
        campo(C::NUMERO_CONTA_CORRENTE).SetAsString(d.numeroConta);
        campo(C::DIGITO_CONTA_CORRENTE).SetAsString(d.digitoConta);
    }
    if (SetarDadosAgencia) {
        campo(C::NUMERO_AGENCIA).SetAsString(d.codigoAgencia);
        campo(C::DIGITO_AGENCIA).SetAsString(d.digitoAgencia);
    }
    return resultado;
}

} // namespace praxo

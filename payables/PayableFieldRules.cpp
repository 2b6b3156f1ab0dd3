// The exit rules of the payable-title editor's fields: look-ups that fill the display
// columns, the supplier and species checks, the derived fine, interest and discount
// amounts, the net value and the exchange-closing panel, and the origin choice.
#include "PayableQuery.h"
#include "PayableValues.h"
#include "RowQuery.h"
#include "TF_Titulo_Pagar.h"
#include "TF_Titulo_Pagar_Detalhe.h"

#include "forms/base/DataControls.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace praxo {
namespace {

const QString kWhite = QStringLiteral("background-color: white;");
const QString kGrey = QStringLiteral("background-color: #d4d0c8;");

// Blank text counts as empty but zero does not: a 0 reads as "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

// Checks the company first and fills in what depends on it afterwards, so a company outside
// empresas_permitidas changes neither the configured place nor the displayed name.
void TF_Titulo_Pagar_Detalhe::EmpresaExit() {
    if (!emEdicao() || Edit(QStringLiteral("DBEdit20"))->text().trimmed().isEmpty())
        return;
    const QVariant empresa = value(QStringLiteral("CODIGO_EMPRESA"));
    if (session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo.empresas_permitidas WHERE codigo_empresa = :e"),
                             {{QStringLiteral("e"), empresa}}).isNull()) {
        Foca(QStringLiteral("DBEdit20"));
        throw Error(QStringLiteral("Empresa não permitida!"));
    }
    AplicaLocalCobrancaUsuario();
    // A name that is not found is written as empty text, so the previous company's name does not
    // stay beside the new code.
    const QVariant razao = BuscaValor(session_, QStringLiteral("praxo_fis.empresa"), QStringLiteral("razao_social"),
                                      QStringLiteral("codigo_empresa"), {}, empresa);
    set(QStringLiteral("RAZAO_SOCIAL_EMPRESA"), razao.isNull() ? QString() : razao);
}

// The same permission rule as EmpresaExit, but AplicaLocalCobrancaUsuario is not called: on a new
// title it could replace the code the clerk has just typed with the configured one.
void TF_Titulo_Pagar_Detalhe::LocalExit() {
    if (!emEdicao() || Edit(QStringLiteral("DBEdit13"))->text().trimmed().isEmpty())
        return;
    const QVariant local = value(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    if (session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo.empresas_permitidas WHERE codigo_empresa = :e"),
                             {{QStringLiteral("e"), local}}).isNull()) {
        Foca(QStringLiteral("DBEdit13"));
        throw Error(QStringLiteral("Empresa não permitida!"));
    }
    const QVariant razao = BuscaValor(session_, QStringLiteral("praxo_fis.empresa"), QStringLiteral("razao_social"),
                                      QStringLiteral("codigo_empresa"), {}, local);
    set(QStringLiteral("RAZAO_SOCIAL_LOCAL"), razao.isNull() ? QString() : razao);
}

// There is no early return here: a blank field or a title not in edit leaves descricao null and
// meets the same refusal as a kind the user has no grant for.
void TF_Titulo_Pagar_Detalhe::EspecieExit() {
    QVariant descricao;
    if (emEdicao() && !Edit(QStringLiteral("DBEdit15"))->text().trimmed().isEmpty())
        descricao = session_.SelectValue(
            QStringLiteral("SELECT e.descricao FROM praxo_fin.especie_titulo e\n"
                           " WHERE e.codigo_especie = :c AND EXISTS (SELECT 1 FROM praxo_fin.especie_titulo_usuario u\n"
                           "   WHERE u.sequencial_especie_titulo = e.sequencial_especie_titulo AND u.usuario = upper(trim(:u)))"),
            {{QStringLiteral("c"), value(QStringLiteral("CODIGO_ESPECIE")).toString().trimmed()},
             {QStringLiteral("u"), UsuarioBanco(session_)}});
    if (vazio(descricao)) {
        Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information),
                          QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), mbOK, mbOK);
        if (emEdicao()) {
            set(QStringLiteral("CODIGO_ESPECIE"), QString());
            set(QStringLiteral("DESCRICAO_ESPECIE_TITULO"), QString());
        }
        // Clears the text itself because the column is emptied only while editing.
        Edit(QStringLiteral("DBEdit15"))->clear();
        throw Abort();
    }
    set(QStringLiteral("DESCRICAO_ESPECIE_TITULO"), descricao);
}

void TF_Titulo_Pagar_Detalhe::NumeroExit() {
    const PayableQuery& q = *lista_.Q_TituloPagar;
    if (!q.Active() || (q.IsEmpty() && q.State() != DatasetState::Insert))
        return;
    const QString typed = Edit(QStringLiteral("DBEdit1"))->text();
    const QString limpo = LimpaNumeroTitulo(typed);
    // Writing only a number that differs keeps a mere pass through the field from altering the
    // row.
    if (limpo != value(QStringLiteral("NUMERO_TITULO")).toString()) {
        if (!emEdicao())
            return;
        set(QStringLiteral("NUMERO_TITULO"), limpo);
    }
}

void TF_Titulo_Pagar_Detalhe::FornecedorExit() {
    if (!emEdicao() || Edit(QStringLiteral("DBEdit2"))->text().trimmed().isEmpty())
        return;
    // In the WHERE clause situacao is the table's own column, since a select alias is not visible
    // there, while f[3] holds the function's answer. A supplier whose column is neither 'A' nor
    // 'B' therefore returns no row and just loses its displayed name, with no message.
    const QVariantList f = LinhaUnica(
        session_,
        QStringLiteral("SELECT codigo_fornecedor, razao_social, cgc, praxo_mat.situacao_fornecedor(codigo_fornecedor) AS situacao,\n"
                       "       tipo_pessoa, id_entidade\n"
                       "  FROM praxo_mat.fornecedor WHERE codigo_fornecedor = CAST(:f AS numeric) AND situacao IN ('A', 'B')"),
        {{QStringLiteral("f"), value(QStringLiteral("CODIGO_FORNECEDOR"))}});
    if (f.isEmpty()) {
        set(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QVariant());
        return;
    }
    set(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), f[1]);
    set(QStringLiteral("CGC_FORNECEDOR"), f[2]);
    set(QStringLiteral("TIPO_PESSOA_FORNECEDOR"), f[4]);
    // The display columns are filled before this check and the blocked one, so the clerk sees
    // which supplier the message is about. A supplier without an entity skips the check.
    if (!f[5].isNull() && EntidadeAtiva(session_, f[5].toDouble()) == 0)
        refuse(MessageKind::Error,
               QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    if (f[3].toString() == QLatin1String("B")) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral("Fornecedor bloqueado"),
                          QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"), mbOK, mbOK);
        Foca(QStringLiteral("DBEdit2"));
        throw Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::BancoExit() {
    if (!emEdicao() || Edit(QStringLiteral("DBEdit10"))->text().trimmed().isEmpty())
        return;
    const QVariant nome = BuscaValor(session_, QStringLiteral("praxo_fin.banco"), QStringLiteral("nome"),
                                     QStringLiteral("codigo_banco"), {}, value(QStringLiteral("CODIGO_BANCO")));
    set(QStringLiteral("NOME_BANCO"), nome.isNull() ? QString() : nome);
}

void TF_Titulo_Pagar_Detalhe::ContratoExit() {
    if (value(QStringLiteral("ORIGEM")).toString() != QLatin1String("T") || Edit(QStringLiteral("DBEdit18"))->text().trimmed().isEmpty())
        return;
    // A contract with no supplier of its own fits any supplier, while one of supplier 12 is
    // refused on a title of supplier 15. The contract's type must also be one of the three listed.
    const QVariant ok = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_fin.contrato c JOIN praxo_fin.tipo_contrato tc ON tc.id_tipo_contrato = c.id_tipo_contrato\n"
                       " WHERE c.id_contrato = CAST(:c AS numeric) AND tc.tipo IN ('FO', 'DP', 'CG')\n"
                       "   AND (c.codigo_fornecedor IS NULL OR c.codigo_fornecedor = CAST(:f AS numeric))"),
        {{QStringLiteral("c"), value(QStringLiteral("ID_CONTRATO"))}, {QStringLiteral("f"), value(QStringLiteral("CODIGO_FORNECEDOR"))}});
    if (ok.isNull())
        refuse(MessageKind::Warning, QStringLiteral("Este contrato não pertence a este fornecedor !"), QStringLiteral("DBEdit18"));
}

void TF_Titulo_Pagar_Detalhe::VencimentoOriginalExit() {
    if (!emEdicao())
        return;
    const QVariant original = value(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    // A due date already filled in is kept; the original date is just a default for an empty one.
    if (vazio(value(QStringLiteral("DATA_VENCIMENTO"))) && !vazio(original))
        set(QStringLiteral("DATA_VENCIMENTO"), original);
}

void TF_Titulo_Pagar_Detalhe::VencimentoExit() {
    if (!emEdicao())
        return;
    if (vazio(value(QStringLiteral("DATA_VENCIMENTO"))))
        refuse(MessageKind::Information, QStringLiteral("Atenção! Informe a data de vencimento! "), QStringLiteral("DBDateEdit3"));
    // Moving the due date earlier can leave the discount date past it, so that rule runs again
    // here; it also brings the net value up to date.
    DataDescontoExit();
}

// The discount date may not pass the due date; an empty one never fails.
void TF_Titulo_Pagar_Detalhe::DataDescontoExit() {
    if (!emEdicao())
        return;
    const QDate desconto = value(QStringLiteral("DATA_DESCONTO")).toDate();
    const QDate vencimento = value(QStringLiteral("DATA_VENCIMENTO")).toDate();
    // Equal dates pass. A discount date of 12 May with a due date of 10 May is cleared, not cut
    // back to the 10th.
    if (desconto.isValid() && vencimento.isValid() && desconto > vencimento) {
        ShowInformation(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"));
        set(QStringLiteral("DATA_DESCONTO"), QVariant());
        Foca(QStringLiteral("DBDateEdit4"));
    }
    // Runs after the date may have been cleared, because DATA_DESCONTO is one of the inputs of the
    // net value.
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::MultaPercExit() {
    // A fine of 2 percent on a value of 1500 becomes 30. With no percentage, a fine typed as an
    // amount stays as it is.
    if (emEdicao() && value(QStringLiteral("JUROS_MULTA")).toDouble() > 0)
        set(QStringLiteral("MULTA"), value(QStringLiteral("JUROS_MULTA")).toDouble() * value(QStringLiteral("VALOR")).toDouble() / 100);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::MoraPercExit() {
    if (!emEdicao())
        return;
    if (value(QStringLiteral("JUROS_MORA")).toDouble() > 0)
        set(QStringLiteral("MORA_DIARIA"), value(QStringLiteral("JUROS_MORA")).toDouble() * value(QStringLiteral("VALOR")).toDouble() / 100);
    // Daily interest and a fixed interest amount exclude each other. Here the daily one wins;
    // ValorJurosExit settles it the other way round.
    if (value(QStringLiteral("MORA_DIARIA")).toDouble() != 0 && value(QStringLiteral("VALOR_JUROS")).toDouble() != 0)
        set(QStringLiteral("VALOR_JUROS"), 0.0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::ValorJurosExit() {
    if (!emEdicao())
        return;
    // JUROS_MORA has to go along with MORA_DIARIA: if it stayed, the next MoraPercExit, which
    // ValorExit also calls, would work out a daily amount again and wipe the interest just typed.
    if (value(QStringLiteral("VALOR_JUROS")).toDouble() != 0 && value(QStringLiteral("MORA_DIARIA")).toDouble() != 0) {
        set(QStringLiteral("MORA_DIARIA"), 0.0);
        set(QStringLiteral("JUROS_MORA"), 0.0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DescontoExit() {
    if (!emEdicao())
        return;
    QWidget* data = Controle(QStringLiteral("DBDateEdit4"));
    // A discount opens the limit date and type controls; without one the date is emptied and both
    // are locked. A daily discount gives way to the fixed one here, and DescontoDiarioExit does
    // the reverse.
    if (value(QStringLiteral("DESCONTO")).toDouble() != 0) {
        data->setEnabled(true);
        DBComboBox1->setEnabled(true);
        DBComboBox1->setStyleSheet(kWhite);
        if (value(QStringLiteral("DESCONTO_DIARIO")).toDouble() != 0)
            set(QStringLiteral("DESCONTO_DIARIO"), 0.0);
        Foca(QStringLiteral("DBComboBox1"));
    } else {
        set(QStringLiteral("DATA_DESCONTO"), QVariant());
        data->setEnabled(false);
        DBComboBox1->setEnabled(false);
        DBComboBox1->setStyleSheet(kGrey);
        Foca(QStringLiteral("DBEdit16"));
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DescontoDiarioExit() {
    if (!emEdicao())
        return;
    if (value(QStringLiteral("DESCONTO_DIARIO")).toDouble() > 0 && value(QStringLiteral("DESCONTO")).toDouble() > 0) {
        set(QStringLiteral("DESCONTO"), 0.0);
        set(QStringLiteral("DATA_DESCONTO"), QVariant());
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::ValorExit() {
    if (!emEdicao())
        return;
    GeraCustoTituloPagar();
    // Both percentages are taken of VALOR, so their amounts must be worked out again after it
    // changes. Each call recalculates the net value too, which is why the return below needs no
    // call of its own.
    MultaPercExit();
    MoraPercExit();
    if (lista_.Q_TituloPagar->State() != DatasetState::Insert)
        return;
    const QVariant indice = value(QStringLiteral("CODIGO_INDICE"));
    const double valor = value(QStringLiteral("VALOR")).toDouble();
    const double t = CotacaoIndiceHoje(indice);
    // The parameter hoje carries DATA_EMISSAO, so the quotes asked for here are those of the issue
    // date, unlike t, which is of the current date. Origin T keeps the VALOR_CAMBIO the title
    // already has.
    const QVariantList cotacao = LinhaUnica(
        session_,
        QStringLiteral("SELECT CASE WHEN :origem = 'T' THEN CAST(:valor AS numeric)\n"
                       "            ELSE praxo_fin.valor_indice(CAST(:indice AS integer), CAST(:hoje AS date)) END AS valor_cambio,\n"
                       "       praxo_fin.valor_indice(CAST(:indice AS integer), CAST(:hoje AS date)) AS cotacao_hoje"),
        {{QStringLiteral("origem"), value(QStringLiteral("ORIGEM")).toString()},
         {QStringLiteral("valor"), value(QStringLiteral("VALOR_CAMBIO"))},
         {QStringLiteral("indice"), indice},
         {QStringLiteral("hoje"), value(QStringLiteral("DATA_EMISSAO")).toDate()}});
    // With a value of 100 and t at 5, index 1 gives VALOR_TOTAL 500 and VALOR_TITULO 100, and
    // another index gives 100 and 500. VALOR_ABERTO is 100 in both cases.
    if (indice.toInt() != 1) {
        set(QStringLiteral("VALOR_TOTAL"), valor);
        set(QStringLiteral("VALOR_TITULO"), valor * t);
    } else {
        set(QStringLiteral("VALOR_TOTAL"), valor * t);
        set(QStringLiteral("VALOR_TITULO"), valor);
    }
    set(QStringLiteral("VALOR_ATUALIZADO"), valor * t);
    set(QStringLiteral("VALOR_ABERTO"), valor);
    if (!cotacao.isEmpty()) {
        set(QStringLiteral("VALOR_CAMBIO"), cotacao[0]);
        set(QStringLiteral("COTACAO_HOJE"), cotacao[1]);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::IndiceExit() {
    // The abort is put off through this flag so that the quote line and the exchange-closing panel
    // are brought up to date even when the currency is blank.
    bool invalida = false;
    if (emEdicao()) {
        if (Edit(QStringLiteral("DBEdit4"))->text().trimmed().isEmpty()) {
            ShowWarning(QStringLiteral("Moeda Inválida"));
            invalida = true;
        } else {
            const QVariant d = BuscaValor(session_, QStringLiteral("praxo_fin.indice"), QStringLiteral("descricao"),
                                          QStringLiteral("codigo_indice"), {}, value(QStringLiteral("CODIGO_INDICE")));
            set(QStringLiteral("DESCRICAO_INDICE"), d.isNull() ? QString() : d);
        }
    }
    const QVariant indice = value(QStringLiteral("CODIGO_INDICE"));
    // The quote line is for a currency other than the two configured ones; a blank currency is
    // ruled out first.
    const bool cotacao = !vazio(indice) && indice != BuscaConfig(session_, QStringLiteral("moeda_nacional")) &&
                         indice != BuscaConfig(session_, QStringLiteral("moeda_estrangeira1"));
    if (cotacao && emEdicao())
        set(QStringLiteral("COTACAO_DIA"),
            session_.SelectValue(QStringLiteral("SELECT to_char(current_date, 'DD/MM/YYYY') || ' - ' || "
                                                "to_char(praxo_fin.valor_indice(CAST(:i AS integer), current_date), 'FM9990D000')"),
                                 {{QStringLiteral("i"), indice}}));
    Label45->setVisible(cotacao);
    Controle(QStringLiteral("DBText28"))->setVisible(cotacao);
    AtualizaFechamentoCambio();
    if (invalida)
        throw Abort();  // the warning was shown; the clerk stays in the field
}

// A missing quote counts as 0, so the amounts ValorExit multiplies by it become 0 as well.
double TF_Titulo_Pagar_Detalhe::CotacaoIndiceHoje(const QVariant& indice) {
    const QVariant v = session_.SelectValue(QStringLiteral("SELECT praxo_fin.valor_indice(CAST(:i AS integer), current_date)"),
                                            {{QStringLiteral("i"), indice}});
    return v.isNull() ? 0 : v.toDouble();
}

void TF_Titulo_Pagar_Detalhe::AtualizaFechamentoCambio() {
    bool visivel = false;
    // A look-up that throws hides the panel, as a missing setting does, in place of stopping the
    // exit.
    try {
        const QVariant nacional = BuscaConfig(session_, QStringLiteral("moeda_nacional"));
        visivel = !nacional.isNull() && value(QStringLiteral("CODIGO_INDICE")).toInt() != nacional.toInt();
    } catch (const std::exception&) {
        visivel = false;
    }
    pnlFechamentoCambio->setVisible(visivel);
    // A hidden panel must not leave closing data behind, so from here on the date and amount are
    // reset. With the panel shown, or with no title row, nothing is written.
    if (visivel || !lista_.Q_TituloPagar->Active() || lista_.Q_TituloPagar->IsEmpty())
        return;
    // A title shown read-only is never written: its closing values stay as stored.
    if (!AtivaOuDesativa || somenteLeitura_)
        return;
    if (!emEdicao())
        lista_.Q_TituloPagar->Edit();
    if (!value(QStringLiteral("DATA_FECHAMENTO_CAMBIO")).isNull())
        set(QStringLiteral("DATA_FECHAMENTO_CAMBIO"), QVariant());
    // Null becomes 0 and a zero is left untouched, so repeated calls do not alter the row again.
    if (value(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")).isNull() || value(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")).toDouble() != 0)
        set(QStringLiteral("VALOR_FECHAMENTO_CAMBIO"), 0.0);
}

// Reads ORIGEM from the row and acts only for M; for other origins the place field and its button
// keep the state they had.
void TF_Titulo_Pagar_Detalhe::AplicaLocalCobrancaUsuario() {
    if (value(QStringLiteral("ORIGEM")).toString() != QLatin1String("M"))
        return;
    const QVariantList p = LinhaUnica(
        session_,
        QStringLiteral("SELECT p.codigo_empresa_local, e.razao_social FROM praxo_fin.parametro_local_cobranca p\n"
                       "  JOIN praxo_fis.empresa e ON e.codigo_empresa = p.codigo_empresa_local\n"
                       " WHERE p.codigo_empresa = CAST(:e AS integer) AND upper(p.usuario) = upper(:u)"),
        {{QStringLiteral("e"), value(QStringLiteral("CODIGO_EMPRESA"))}, {QStringLiteral("u"), UsuarioBanco(session_)}});
    QWidget* edit = Controle(QStringLiteral("DBEdit13"));
    QWidget* button = Controle(QStringLiteral("B_Local"));
    if (p.isEmpty()) {
        edit->setEnabled(true);
        button->setEnabled(true);
        edit->setStyleSheet(kWhite);
        return;
    }
    // The configured place fills a new title or one whose place is 0. A stored title with place 3
    // keeps it even when the setting says 5, and the field is locked either way.
    if (lista_.Q_TituloPagar->State() == DatasetState::Insert || value(QStringLiteral("CODIGO_EMPRESA_LOCAL")).toInt() == 0) {
        set(QStringLiteral("CODIGO_EMPRESA_LOCAL"), p[0]);
        set(QStringLiteral("RAZAO_SOCIAL_LOCAL"), p[1]);
    }
    edit->setEnabled(false);
    button->setEnabled(false);
    edit->setStyleSheet(kGrey);
}

// Collects the figures as they stand in the row, unsaved ones included, and hands them to the free
// function of the same name. That call has to be qualified with praxo, or it would find this
// member instead.
double TF_Titulo_Pagar_Detalhe::ValorLiquidoCalculado() {
    auto d = [this](const char* f) { return value(QLatin1String(f)).toDouble(); };
    auto date = [this](const char* f) {
        const QVariant v = value(QLatin1String(f));
        return v.isNull() ? QDate() : v.toDate();
    };
    NetValueInput in;
    in.liquidado = !value(QStringLiteral("DATA_BAIXA")).isNull();
    in.valor = d("VALOR");
    in.abatimento = d("ABATIMENTO");
    in.vencimentoOriginal = date("DATA_VENCIMENTO_ORIGINAL");
    in.multa = d("MULTA");
    in.moraDiaria = d("MORA_DIARIA");
    in.valorJuros = d("VALOR_JUROS");
    in.desconto = d("DESCONTO");
    in.dataDesconto = date("DATA_DESCONTO");
    // Anything other than exactly "%", an empty type included, means the discount is not a
    // percentage.
    in.descontoPercentual = value(QStringLiteral("DESC_TIPO_DESCONTO")).toString() == QLatin1String("%");
    in.descontoDiario = d("DESCONTO_DIARIO");
    in.taxaBoleto = d("TAXA_BOLETO");
    return praxo::ValorLiquidoCalculado(in, TF_Titulo_Pagar::Hoje());
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    // The database gets just the title's key and the current date, so values typed but not yet
    // saved play no part in VALOR_ATUALIZADO; the net value below is worked out from the row being
    // edited.
    const QVariant atualizado = session_.SelectValue(
        QStringLiteral("SELECT pkg_titulo_pagar.valor_atualizado(CAST(:t AS numeric), current_date)"),
        {{QStringLiteral("t"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    if (!emEdicao())
        return;
    set(QStringLiteral("VALOR_ATUALIZADO"), atualizado);
    set(QStringLiteral("VALOR_LIQUIDO"), ValorLiquidoCalculado());
}

// An entry-invoice title takes its apportionment from the invoice, from the configured date
// on, while it has no line or its value changed.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    if (QWidget* valor = Controle(QStringLiteral("DBEdit7")); valor && valor->hasFocus())
        Foca(QStringLiteral("dbMultaPerc"));  // the value's exit runs first
    const QVariant chave = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    bool gera = false;
    if (!value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).isNull()) {
        const QVariant desde = BuscaConfig(session_, QStringLiteral("data_sistema_custo_ne"));
        const QDate emissao = value(QStringLiteral("DATA_EMISSAO")).toDate();
        const Params p{{QStringLiteral("t"), chave}};
        const bool semLinhas =
            session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :t"), p)
                .toInt() == 0;
        const QVariant armazenado =
            session_.SelectValue(QStringLiteral("SELECT valor FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :t"), p);
        // qFuzzyCompare is unreliable when a value is 0, hence the 1 added to both sides: 0
        // against 0 becomes 1 against 1. A title not yet stored has no value here and counts as
        // changed.
        const bool mudouValor = armazenado.isNull() || !qFuzzyCompare(1.0 + armazenado.toDouble(), 1.0 + value(QStringLiteral("VALOR")).toDouble());
        // The configured date itself is included: with 1 March as the start, an invoice title
        // issued on 1 March qualifies. Without that setting or an issue date nothing is generated.
        gera = (semLinhas || mudouValor) && !desde.isNull() && emissao.isValid() && desde.toDate() <= emissao;
    }
    if (gera) {
        // Inside the save's transaction this is a savepoint: a failure undoes only the lines.
        Transaction transaction(session_);
        session_.SelectValue(QStringLiteral("SELECT pkg_nota_entrada_custo.gera_custo_titulo_pagar(CAST(:t AS numeric), CAST(:v AS numeric))"),
                             {{QStringLiteral("t"), chave}, {QStringLiteral("v"), value(QStringLiteral("VALOR"))}});
        transaction.Commit();
    }
    // Runs whether or not lines were generated, which keeps the cost lines on the key of the
    // current title.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("sequencial_titulo_pagar"), chave);
    Q_Custo_Titulo_Pagar->Open();
}

void TF_Titulo_Pagar_Detalhe::origemMudou() {
    const QString origem = value(QStringLiteral("ORIGEM")).toString();
    const bool nota = origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
    const int tab = PageControl1->indexOf(Controle(QStringLiteral("TabSheet6")));
    PageControl1->setTabVisible(tab, nota);
    Controle(QStringLiteral("Label32"))->setVisible(nota);
    // The contract fields show for origin T while CONTRATO_CAMBIO is zero; ContratoExit likewise
    // checks the contract for that origin alone.
    const bool contrato = origem == QLatin1String("T") && value(QStringLiteral("CONTRATO_CAMBIO")).toDouble() == 0;
    for (const char* n : {"Label_DBEdit18", "DBEdit18", "B_Contrato"})
        if (QWidget* w = Controle(QLatin1String(n)))
            w->setVisible(contrato);
    for (const char* n : {"Label_dbdtDocumento", "dbdtDocumento", "b_Matricula"})
        if (QWidget* w = Controle(QLatin1String(n)))
            w->setVisible(origem == QLatin1String("C"));
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(const QString& codigo) {
    // Kept so that a No to the question below can put the old origin back.
    const QString anterior = value(QStringLiteral("ORIGEM")).toString();
    if (emEdicao() && anterior != codigo)
        set(QStringLiteral("ORIGEM"), codigo);
    QWidget* empresa = Controle(QStringLiteral("DBEdit20"));
    empresa->setEnabled(!(codigo == QLatin1String("M") || codigo == QLatin1String("T") || codigo == QLatin1String("A")));
    // Both calls read ORIGEM from the row and not from codigo, so they must follow the assignment
    // above.
    AplicaLocalCobrancaUsuario();
    origemMudou();
    // Leaving the entry-invoice origins for a stand-alone one unlinks the invoices, with
    // the title's save: closing without saving keeps them.
    static const QString avulsas = QStringLiteral("DPCOL");
    // Origins are one-letter codes, so contains picks out D, P, C, O and L. The question comes up
    // only with invoices loaded and the title in edit.
    if (avulsas.contains(codigo) && Q_NotaEntrada->Active() && !Q_NotaEntrada->IsEmpty() && emEdicao()) {
        const DialogButton answer = Dialogs().Message(
            MessageKind::Warning, CaptionFor(MessageKind::Warning),
            QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?"), mbYes | mbNo, mbNo);
        if (answer == mbYes) {
            set(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QVariant());
            desvinculaNotas_ = true;
        } else {
            set(QStringLiteral("ORIGEM"), anterior);
            // The new origin has already been applied to the form, so the controls are reloaded
            // and the visibility worked out again for the restored one.
            recarregaControles();
            origemMudou();
            RG_Origem->setFocus();
        }
    }
}

} // namespace praxo

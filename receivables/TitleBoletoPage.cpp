// The title editor's boleto page: the boletos issued for the title, viewing the latest,
// a new boleto for one title or for the list's marked titles (each failure logged and the
// batch going on), and the checks before a complementary or substitute boleto.
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "TF_Titulo_Receber_Novo.h"
#include "TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "TitleQuery.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"

#include "database/BoletoHomologado.h"
#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/RecordChanges.h"
#include "database/Session.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {
namespace {

// Builds the boleto tab and runs its five actions, each of which checks the title before a dialog
// or the issuer is opened. The clicks go through RunGuarded, so the handlers are free to stop by
// throwing. ImpressaoBoletoPelaTelaTituloReceber is the shared switch: it sends
// AtualizarBoletoClick to the batch and makes VerificaSituacaoNota throw its text instead of
// showing it. The single path works on the form's current title, the batch on copies of the list's
// marked rows. Complement and substitute share one dialog and differ mainly in whether the title
// must or must not have receipts.
const QString kComHistorico = QStringLiteral(
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!");
const QString kValorModificado = QStringLiteral(
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir ou "
    "Complementar!");
const QString kSemBoleto =
    QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");

// The refusal of a title in a batch: logged for the title, the batch goes on.
struct Recusa {
    // Logged as it stands by InsereInconsistencia. The struct does not derive from Error, so the
    // batch's catch of Recusa lets an Error pass and end the loop.
    QString mensagem;
};

} // namespace

// The query is created first because the grid is built on it, and its AfterOpen uses Grid_Boleto,
// so it must not be opened before this method has made the grid. The method only builds:
// ReabreBoletos fills the grid, and the returned page is left for the caller to place.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaBoleto() {
    boletos_ = std::make_unique<Query>(session_, QStringLiteral("qryTituloReceberBoleto"));
    // A plain pointer to the object boletos_ owns; it must not be deleted and is valid only while
    // boletos_ holds that query.
    qryTituloReceberBoleto = boletos_.get();
    // Only origin 'A' reads as "Faturamento"; any other value, null included, falls to "Manual".
    // The newest boleto comes first, with the id deciding between equal dates.
    qryTituloReceberBoleto->SQL = QStringLiteral(
        "SELECT CASE WHEN b.origem = 'A' THEN 'Faturamento' ELSE 'Manual' END AS descricao_origem, b.data_criacao,\n"
        "       b.usuario_criacao, b.valor_boleto, b.justificativa, b.sequencial_titulo_receber_boleto AS id_titulo_receber_boleto,\n"
        "       b.sequencial_titulo_receber, b.nome_arquivo, b.origem\n"
        "  FROM praxo_fin.titulo_receber_boleto b\n"
        " WHERE b.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY b.data_criacao DESC, b.sequencial_titulo_receber_boleto DESC");
    qryTituloReceberBoleto->AfterOpen = [this](Dataset& d) {
        const struct {
            const char* field;
            const char* caption;
        } colunas[] = {{"DESCRICAO_ORIGEM", "Origem"}, {"DATA_CRIACAO", "Criação"}, {"USUARIO_CRIACAO", "Usuário"},
                       {"VALOR_BOLETO", "Valor Boleto"}, {"JUSTIFICATIVA", "Justificativa"}};
        // Shows the fields named in colunas and hides the rest: of the nine selected, five are
        // shown and the two keys, the file name and the raw origin are hidden. The comparison is
        // case-sensitive, so a new entry must be written in upper case like the others. Grid
        // columns are addressed by field index and must keep the order of the SELECT.
        for (int i = 0; i < d.FieldCount(); ++i) {
            bool visivel = false;
            for (const auto& c : colunas)
                if (d.Fields(i).FieldName() == QLatin1String(c.field)) {
                    // The captions hold accented letters in UTF-8, which a Latin-1 conversion
                    // would garble.
                    d.Fields(i).DisplayLabel = QString::fromUtf8(c.caption);
                    visivel = true;
                }
            Grid_Boleto->setColumnHidden(i, !visivel);
        }
    };
    TabSheet_Boleto = new QWidget(PageControl1);
    TabSheet_Boleto->setObjectName(QStringLiteral("TabSheet_Boleto"));
    auto* layout = new QVBoxLayout(TabSheet_Boleto);
    Grid_Boleto = new TDBGrid(*qryTituloReceberBoleto, TabSheet_Boleto);
    Grid_Boleto->setObjectName(QStringLiteral("Grid_Boleto"));
    Grid_Boleto->SetReadOnly(true);
    layout->addWidget(Grid_Boleto);
    auto* barra = new QHBoxLayout;
    // Creates a button, names it and adds it to the bar, so the order of the calls below is the
    // order on screen.
    auto botao = [&](const char* nome, const char* caption) {
        auto* b = new QToolButton(TabSheet_Boleto);
        b->setObjectName(QLatin1String(nome));
        b->setText(QString::fromUtf8(caption));
        barra->addWidget(b);
        return b;
    };
    b_visualiza_boleto = botao("b_visualiza_boleto", "Visualiza");
    b_envia_boleto = botao("b_envia_boleto", "Envia");
    b_atualizar_boleto = botao("b_atualizar_boleto", "Atualizar");
    b_substituir_boleto = botao("b_substituir_boleto", "Substituir");
    b_complementar_boleto = botao("b_complementar_boleto", "Complementar");
    barra->addStretch();
    layout->addLayout(barra);
    // Pairs each button with its handler as a member pointer, so that one loop can give them all
    // the same guard. A new button needs a row here, or its click does nothing.
    const struct {
        QToolButton* botao;
        void (TF_Titulo_Receber_Novo_Detalhe::*acao)();
    } acoes[] = {{b_visualiza_boleto, &TF_Titulo_Receber_Novo_Detalhe::VisualizaBoletoClick},
                 {b_envia_boleto, &TF_Titulo_Receber_Novo_Detalhe::EnviaBoletoClick},
                 {b_atualizar_boleto, &TF_Titulo_Receber_Novo_Detalhe::AtualizarBoletoClick},
                 {b_substituir_boleto, &TF_Titulo_Receber_Novo_Detalhe::SubstituirBoletoClick},
                 {b_complementar_boleto, &TF_Titulo_Receber_Novo_Detalhe::ComplementarBoletoClick}};
    for (const auto& a : acoes) {
        // Copied out of the table because the lambda outlives this method, while acoes is a local
        // array that is gone once it returns.
        auto acao = a.acao;
        QToolButton* b = a.botao;
        connect(b, &QToolButton::clicked, this, [this, acao, b] {
            if (b->isEnabled())
                RunGuarded([this, acao] { (this->*acao)(); });
        });
    }
    return TabSheet_Boleto;
}

// The query is closed before the title's key is bound, so that Open runs it again for the current
// record. AfterOpen then sets the captions and hidden columns anew.
void TF_Titulo_Receber_Novo_Detalhe::ReabreBoletos() {
    qryTituloReceberBoleto->Close();
    qryTituloReceberBoleto->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), value(QStringLiteral("CHAVE")));
    qryTituloReceberBoleto->Open();
}

// The charge type is looked up only if the title has no charge species, has an invoice, or the
// billing method is not METODO_A. A title with a species and no invoice under METODO_A keeps its
// buttons enabled without that lookup.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesBoleto() {
    bool habilita = true;
    const bool metodoA = BuscaConfig(session_, QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_A");
    if (value(QStringLiteral("ID_ESPECIE_COBRANCA")).isNull() || !value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).isNull() ||
        !metodoA) {
        const QString tipo = BuscaValor(session_, QStringLiteral("praxo_fin.especie_cobranca"), QStringLiteral("tipo"),
                                        QStringLiteral("id_especie_cobranca"), {}, value(QStringLiteral("ID_ESPECIE_COBRANCA")))
                                 .toString();
        // The buttons go off only when both tests fail: the type is not "CO" and the origin is not
        // "F". A title of another type with origin "F" keeps them, and so does a "CO" title of any
        // origin.
        habilita = !(tipo != QLatin1String("CO") && text(QStringLiteral("ORIGEM")) != QLatin1String("F"));
    }
    for (QToolButton* b : {b_visualiza_boleto, b_envia_boleto, b_atualizar_boleto, b_substituir_boleto, b_complementar_boleto})
        b->setEnabled(habilita);
    // Comes after the general rule so that it can override it: in this mode the four buttons that
    // send or issue are off, and viewing keeps the state just decided.
    if (lista_.ConsultaParametrosCobranca)
        for (QToolButton* b : {b_envia_boleto, b_atualizar_boleto, b_substituir_boleto, b_complementar_boleto})
            b->setEnabled(false);
}

// Returns quietly when the title has no linked invoice or the invoice found is in situation "A";
// otherwise it never returns normally. With several linked documents only the one with the lowest
// id_nota_fiscal is judged.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double p_sequencial_titulo_receber) {
    Query q(session_, QStringLiteral("Q_SituacaoNota"));
    q.SQL = QStringLiteral(
        "SELECT nf.situacao, nf.numero_documento\n"
        "  FROM praxo_fin.relacionamento_titulo_receber r\n"
        "  JOIN praxo_ven.nota_saida ns ON ns.sequencial_nota_saida = r.sequencial_nota_saida\n"
        "  JOIN praxo_nfe.nota_fiscal nf ON nf.sequencial_nota_saida = ns.sequencial_nota_saida\n"
        " WHERE r.sequencial_titulo_receber = :titulo\n"
        " ORDER BY nf.id_nota_fiscal LIMIT 1");
    q.ParamByName(QStringLiteral("titulo"), p_sequencial_titulo_receber);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QLatin1String("A"))
        return;
    const QString texto = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") +
                          q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString() + QStringLiteral(" estiver Autorizada!");
    // In the batch the text travels in the Error, which atualizarBoletoLote turns into a log entry
    // without stopping for a message. Elsewhere the user sees it at once, and Abort then ends the
    // calling action.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw Error(texto);
    ShowError(texto + QStringLiteral(" Por favor, verifique!"));
    throw Abort();
}

// Borrows the SQL text of Q_Baixa but runs it in a query of its own, so any title can be asked
// about without moving the rows Q_Baixa holds. That SQL must keep its parameter named
// "sequencial".
bool TF_Titulo_Receber_Novo_Detalhe::possuiHistoricoRecebimento(double titulo) {
    Query q(session_, QStringLiteral("Q_Baixa"));
    q.SQL = Q_Baixa->SQL;
    q.ParamByName(QStringLiteral("sequencial"), titulo);
    q.Open();
    return !q.IsEmpty();
}

// Counts the title's instructions that change the value ('V'), are not complements ('N') and
// update the title. The EXISTS makes the answer false for a title without a boleto, whatever its
// instructions are.
bool TF_Titulo_Receber_Novo_Detalhe::possuiInstrucaoValor(double titulo) {
    return session_.SelectValue(
               QStringLiteral("SELECT count(*) FROM praxo_fin.instrucao_titulo it\n"
                              "  JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
                              " WHERE it.sequencial_titulo_receber = :t AND ic.campo_modificacao = 'V'\n"
                              "   AND ic.tipo_complemento = 'N' AND ic.atualiza_titulo = 1\n"
                              "   AND EXISTS (SELECT 1 FROM praxo_fin.titulo_receber_boleto b WHERE b.sequencial_titulo_receber = :t)"),
               {{QStringLiteral("t"), titulo}})
               .toInt() > 0;
}

// True when the title is the destination of a conversion whose origin is 'B'. Both the complement
// and the substitute refuse such a title, so one conversion cannot be built on another.
bool TF_Titulo_Receber_Novo_Detalhe::tituloDeBoletoConvertido() {
    return session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.item_conversao_receber\n"
                                               " WHERE sequencial_titulo_destino = :t AND origem = 'B'"),
                                {{QStringLiteral("t"), value(QStringLiteral("CHAVE"))}})
               .toInt() > 0;
}

// The corresponding account wins whenever it is not null: with 12 there and 7 as the current
// account the result is 12, and with null there it is 7. When both are null the conversion gives
// 0. The batch repeats this rule on the list's rows, so a change here belongs there too.
double TF_Titulo_Receber_Novo_Detalhe::contaDoBoleto() {
    const QVariant correspondente = value(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    return !correspondente.isNull() ? correspondente.toDouble() : value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
}

void TF_Titulo_Receber_Novo_Detalhe::VisualizaBoletoClick() {
    // Cleared before anything else, so that the invoice check below shows its message, and a click
    // on b_atualizar_boleto takes the single-title path instead of the batch.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    // A query that was never opened counts as having no boleto, and testing Active first avoids
    // asking a closed query for its rows.
    if (!qryTituloReceberBoleto->Active() || qryTituloReceberBoleto->IsEmpty()) {
        if (Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning),
                              QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), mbYes | mbNo, mbNo) == mbYes)
            b_atualizar_boleto->click();
        return;
    }
    VerificaSituacaoNota(value(QStringLiteral("CHAVE")).toDouble());
    boleto::TF_eDocImpressaoBoleto emissor(session_);
    // The issuer has a flag of its own with the same name; clearing the form's flag does not reach
    // it.
    emissor.ImpressaoBoletoPelaTelaTituloReceber = false;
    emissor.Empresa = value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    emissor.ImprimeBoletoGerado(value(QStringLiteral("CHAVE")).toDouble(), true);
}

// The checks run from invoice to receipts, value instructions and account, and the first that
// fails ends the action before the dialog is created. The batch makes the same checks with its own
// way of reporting them.
void TF_Titulo_Receber_Novo_Detalhe::AtualizarBoletoClick() {
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        atualizarBoletoLote();
        return;
    }
    // Pending edits are saved first, because the checks and the dialog's work read the title from
    // the database. If the save ended edit mode, the record is put back into it, so the user
    // returns to the form as it was.
    if (inEdit()) {
        Grava();
        if (!inEdit())
            lista_.Q_Titulo_Receber->Edit();
    }
    const double titulo = value(QStringLiteral("CHAVE")).toDouble();
    VerificaSituacaoNota(titulo);
    // Tested before the value instructions, so a title with both gets the message that points to
    // "Complementar" alone.
    if (possuiHistoricoRecebimento(titulo)) {
        ShowInformation(kComHistorico);
        return;
    }
    if (possuiInstrucaoValor(titulo)) {
        ShowInformation(kValorModificado);
        return;
    }
    const double conta = contaDoBoleto();
    if (!BoletoHomologado(session_, text(QStringLiteral("NUMERO_CONTA")), true, value(QStringLiteral("ID_ESPECIE_COBRANCA")).toDouble(),
                          conta))
        return;
    TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(session_, &lista_, this, this);
    dialogo.setSequencialTitulo(titulo);
    // Only a value of 1 enables the document-value option; a null setting converts to 0 and leaves
    // it off.
    const QVariant desconto = session_.SelectValue(
        QStringLiteral("SELECT desconto_abatimento_boleto FROM praxo_ven.parametros WHERE codigo_empresa = :e"),
        {{QStringLiteral("e"), value(QStringLiteral("CODIGO_EMPRESA"))}});
    dialogo.habilitaOpcaoValorDocumento(desconto.toInt() == 1);
    RunModal(dialogo);
    // The grid is read again only when a boleto was issued; leaving the dialog without one keeps
    // the rows as they are.
    if (dialogo.getNovoBoletoGerado())
        ReabreBoletos();
}

// Collects the marked titles, then checks and issues them one by one. Only a Recusa is caught
// inside the loop, so any other exception, from a check or from the dialog, leaves the remaining
// titles untouched.
void TF_Titulo_Receber_Novo_Detalhe::atualizarBoletoLote() {
    TitleQuery& q = *lista_.Q_Titulo_Receber;
    struct Marcado {
        double chave;
        QString tipoCobranca;
        // Taken from data_baixa: any settlement date at all marks the title as settled.
        bool liquidado;
        QString numeroConta;
        double especie;
        double conta;
    };
    // The marked titles without boletos, gathered first: the loop writes as it goes.
    std::vector<Marcado> marcados;
    lista_.ParaCadaMarcado(
        QStringLiteral("lista.chave, lista.tipo_cobranca, lista.data_baixa, lista.numero_conta, lista.id_especie_cobranca, "
                       "lista.seq_conta_correspondente, lista.sequencial_conta_corrente"),
        QStringLiteral("lista.qtde_boletos = 0"), [&](const Dataset& t) {
            // The same choice of account as contaDoBoleto, made on the list's row because that
            // method reads only the form's current title.
            const QVariant correspondente = t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value();
            marcados.push_back({t.FieldByName(QStringLiteral("CHAVE")).AsFloat(), t.FieldByName(QStringLiteral("TIPO_COBRANCA")).AsString(),
                                !t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull(),
                                t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(),
                                t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat(),
                                !correspondente.isNull() ? correspondente.toDouble()
                                                         : t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat()});
        });
    q.DisableControls();
    // Gives the list its controls back from the destructor, since an Error can leave the loop
    // early and would otherwise keep the list disabled.
    struct Reabilita {
        TitleQuery& q;
        ~Reabilita() { q.EnableControls(); }
    } reabilita{q};
    for (const Marcado& m : marcados) {
        // Runs before the checks and outside the try, so the log keeps only this run's result: a
        // title refused earlier and accepted now is left without an entry.
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_receb_inconsistencia WHERE sequencial_titulo_receber = :t"),
                         {{QStringLiteral("t"), m.chave}});
        try {
            // The checks stop at the first refusal, so a title gets one logged reason per run. A
            // title that is both of another type and settled is logged for its type only.
            if (m.tipoCobranca.trimmed() != QLatin1String("CO"))
                throw Recusa{QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!")};
            if (m.liquidado)
                throw Recusa{QStringLiteral("Não é permitido gerar boleto de títulos liquidados!")};
            try {
                VerificaSituacaoNota(m.chave);
            } catch (const Error& e) {
                // Turns the invoice Error into a refusal, so that this check, unlike the two after
                // it, costs only the one title.
                throw Recusa{QString::fromUtf8(e.what())};
            }
            // These end the whole batch: the titles handled before keep their boletos.
            if (possuiHistoricoRecebimento(m.chave))
                throw Error(kComHistorico);
            if (possuiInstrucaoValor(m.chave))
                throw Error(kValorModificado);
            // Must come before the homologation check and the account lookup, which both need a
            // real account.
            if (m.conta <= 0)
                throw Recusa{QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!")};
            // The single path passes true here and simply returns when refused; the batch passes
            // false and logs a text of its own with the account number.
            if (!BoletoHomologado(session_, m.numeroConta, false, m.especie, m.conta)) {
                vErroHomologacao = true;
                const QString numero = BuscaValor(session_, QStringLiteral("praxo_fin.conta_corrente"), QStringLiteral("numero_conta"),
                                                  QStringLiteral("sequencial_conta_corrente"), {}, m.conta)
                                           .toString();
                // The species is padded with zeros to five digits, so 7 is logged as 00007.
                throw Recusa{QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" ") + numero +
                             QStringLiteral(" \", espécie de cobrança ") + QStringLiteral("%1").arg(qlonglong(m.especie), 5, 10, QLatin1Char('0')) +
                             QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!")};
            }
            // Left without preview or print, the dialog issues nothing more in this batch;
            // the refusals above are still logged.
            if (vMostrouTelaImpressaoBoleto && lista_.ImprimeVisualiza.isEmpty())
                continue;
            // A dialog of its own for every title: one that failed is never used again. A
            // new dialog clears the shown flag, which belongs to the batch.
            const bool mostrou = vMostrouTelaImpressaoBoleto;
            TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(session_, &lista_, this, this);
            vMostrouTelaImpressaoBoleto = mostrou;
            dialogo.ImpressaoBoletoPelaTelaTituloReceber = true;
            dialogo.setSequencialTitulo(m.chave);
            // False for the first title, whose dialog is run modally in the other branch; true for
            // the later ones, which are driven through their buttons.
            if (vMostrouTelaImpressaoBoleto) {
                // The clerk's choices of the first title drive the dialog, never shown again.
                dialogo.FormShowBoleto();
                // The kept choices go in after FormShowBoleto and before the click that uses them.
                // "V" presses the preview button and any other value the print button; an empty
                // one cannot get here, since the loop skips those titles above.
                dialogo.SetDataBase(lista_.ImpressaoBoletoDataBase);
                dialogo.mmJustificativa->setPlainText(lista_.ImpressaoBoletoJustificativa);
                dialogo.SetValorDocumento(lista_.ImpressaoBoletoValorDocumento);
                (lista_.ImprimeVisualiza != QLatin1String("V") ? dialogo.B_Imprime : dialogo.B_Visualiza)->click();
                dialogo.B_Sair->click();
            } else {
                // Set before the dialog runs, so the titles that follow take the unattended branch
                // or are skipped.
                vMostrouTelaImpressaoBoleto = true;
                dialogo.HabilitaDesabilitaComponentes(lista_.BoletosNovos > 0);
                RunModal(dialogo);
            }
        } catch (const Recusa& r) {
            lista_.InsereInconsistencia(m.chave, r.mensagem);
        }
    }
}

// Receives "C" for a complement or "S" for a substitute, handed to the dialog as
// v_origem_processo. Afterwards the title is brought up to date on the form, whether or not the
// dialog issued anything.
void TF_Titulo_Receber_Novo_Detalhe::abreBoletoComplementar(const QString& origem) {
    {
        // The inner block destroys the dialog, which works on the list's own query, before that
        // query is put into edit mode and changed below.
        TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar dialogo(session_, *lista_.Q_Titulo_Receber, this);
        dialogo.v_origem_processo = origem;
        if (origem == QLatin1String("S"))
            dialogo.setWindowTitle(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
        try {
            RunModal(dialogo);
        } catch (...) {
            if (origem != QLatin1String("S"))
                throw;
        }
    }
    // The field can be set only while the record is being edited, and the dialog may have ended
    // that state.
    if (!inEdit())
        lista_.Q_Titulo_Receber->Edit();
    // The open amount is computed again in the database, as the dialog's work can change it. The
    // field is looked for first because the list's query may not carry it.
    if (lista_.Q_Titulo_Receber->FindField(QStringLiteral("VALOR_ABERTO")))
        set(QStringLiteral("VALOR_ABERTO"), session_.SelectValue(QStringLiteral("SELECT pkg_titulo_receber.valor_aberto(:t)"),
                                                             {{QStringLiteral("t"), value(QStringLiteral("CHAVE"))}}));
    FormShowDetalhe();
}

// Needs an existing boleto, an invoice that passes the check, a title not born of a conversion, at
// least one receipt, the bank withdrawal and an amount still open. The receipt test is the reverse
// of the one in SubstituirBoletoClick, so a title that passes the earlier checks is sent to one
// action or the other.
void TF_Titulo_Receber_Novo_Detalhe::ComplementarBoletoClick() {
    if (!qryTituloReceberBoleto->Active() || qryTituloReceberBoleto->IsEmpty()) {
        ShowInformation(kSemBoleto);
        return;
    }
    VerificaSituacaoNota(value(QStringLiteral("CHAVE")).toDouble());
    if (tituloDeBoletoConvertido()) {
        ShowError(QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto "
                                 "Substituto ou Complementar! "));
        throw Abort();
    }
    if (!possuiHistoricoRecebimento(value(QStringLiteral("CHAVE")).toDouble())) {
        ShowInformation(QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor "
                                       "utilize a opção Substituir!"));
        return;
    }
    const int retirada = session_.SelectValue(QStringLiteral("SELECT pkg_titulo_receber.possui_retirada_banco(:t)"),
                                              {{QStringLiteral("t"), value(QStringLiteral("CHAVE"))}}).toInt();
    // Both conditions are needed: withdrawal 1 with 150.00 open leads to the dialog, while
    // withdrawal 1 with 0 open falls through to the refusal.
    if (retirada == 1 && value(QStringLiteral("VALOR_ATUALIZADO")).toDouble() > 0) {
        abreBoletoComplementar(QStringLiteral("C"));
        return;
    }
    // Read only for the message, so the user sees which instruction code the company expects.
    const QVariant codigo = session_.SelectValue(
        QStringLiteral("SELECT codigo_instrucao_cancelamento FROM praxo_ven.parametros WHERE codigo_empresa = :e"),
        {{QStringLiteral("e"), value(QStringLiteral("CODIGO_EMPRESA"))}});
    ShowInformation(QStringLiteral("Operação não permitida! O título não possui a instrução (") + codigo.toString() +
                    QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"));
}

// Follows the same order as ComplementarBoletoClick, but a title that already has receipts is
// refused here and pointed to the complement.
void TF_Titulo_Receber_Novo_Detalhe::SubstituirBoletoClick() {
    if (!qryTituloReceberBoleto->Active() || qryTituloReceberBoleto->IsEmpty()) {
        ShowInformation(kSemBoleto);
        return;
    }
    VerificaSituacaoNota(value(QStringLiteral("CHAVE")).toDouble());
    if (tituloDeBoletoConvertido()) {
        ShowError(QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto "
                                 "Substituto ou Complementar! "));
        throw Abort();
    }
    if (possuiHistoricoRecebimento(value(QStringLiteral("CHAVE")).toDouble())) {
        ShowInformation(kComHistorico);
        return;
    }
    const int retirada = session_.SelectValue(QStringLiteral("SELECT pkg_titulo_receber.possui_retirada_banco(:t)"),
                                              {{QStringLiteral("t"), value(QStringLiteral("CHAVE"))}}).toInt();
    // Kept in a variable because it decides both whether the dialog opens and which message
    // explains a refusal.
    const double atualizado = value(QStringLiteral("VALOR_ATUALIZADO")).toDouble();
    if (retirada == 1 && atualizado > 0) {
        abreBoletoComplementar(QStringLiteral("S"));
        return;
    }
    const QVariant codigo = session_.SelectValue(
        QStringLiteral("SELECT codigo_instrucao_cancelamento FROM praxo_ven.parametros WHERE codigo_empresa = :e"),
        {{QStringLiteral("e"), value(QStringLiteral("CODIGO_EMPRESA"))}});
    // Separates the two reasons that the complement joins in one message. Withdrawal 1 with 0 open
    // reports a settled title; withdrawal 0 reports the missing instruction, even if the amount is
    // 0 as well.
    if (retirada != 0 && atualizado == 0)
        ShowInformation(QStringLiteral("Operação não permitida porque o título já foi baixado. Por favor verifique!"));
    else if (retirada == 0)
        ShowInformation(QStringLiteral("Operação não permitida! O título não possui a instrução (") + codigo.toString() +
                        QStringLiteral(") de retirada do banco. Por favor verifique!"));
}

} // namespace praxo

/*
 * Ties the order entry to the wizard's order record and decides what happens to the order when the
 * screen closes. The header lives in the wizard's Q_Pedido, which this class only refers to, while
 * the items are its own query, reopened by the header's order number. Saving sets efetivado, and
 * the close check reads that flag, the consultation flag and the item prices to choose between
 * leaving the order alone, deleting it and creating a loading list. A wizard must therefore exist
 * before the entry and outlive it.
 */
#include "TF_DevolucaoDigitacaoPedido.h"

#include "BoundText.h"
#include "forms/base/ShownColumns.h"

#include "TF_DevolucaoMercadoria.h"
#include "TF_DevolucaoMercadoriaAssistente.h"

#include "database/LookupRoutines.h"
#include "database/RecordChanges.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/HabilitaControles.h"
#include "platform/Errors.h"

#include <QPlainTextEdit>
#include <QToolButton>

namespace praxo {

// Returned by reference so that the constructor and destructor can set it; the value is null while
// no entry is registered, and callers must allow for that.
TF_DevolucaoDigitacaoPedido*& F_DevolucaoDigitacaoPedido() {
    static TF_DevolucaoDigitacaoPedido* current = nullptr;
    return current;
}

namespace {

// Turns a missing wizard into an error before the constructor binds its references, which could
// not refer to nothing.
TF_DevolucaoMercadoriaAssistente& assistenteAtual() {
    TF_DevolucaoMercadoriaAssistente* a = AssistenteAtual();
    if (!a)
        throw Error(QStringLiteral("O assistente de devolução não foi criado."));
    return *a;
}

} // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(Session& session, QWidget* parent)
    : TF_DetailGrid2(parent), Q_Pedido(assistenteAtual().Q_Pedido), Q_Item_Pedido(session),
      Q_Credito_Cliente(session, QStringLiteral("Q_Credito_Cliente")), Q_Peso(session, QStringLiteral("Q_Peso")),
      Q_Cliente(session, QStringLiteral("Q_Cliente")), session_(session), assistente_(assistenteAtual()) {
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    setWindowTitle(QStringLiteral("Digitação Pedido"));
    build();
    // The wizard's record gets a pointer into this object, so the destructor has to take it back.
    assistente_.Registro.entrada = &estado_;
    F_DevolucaoDigitacaoPedido() = this;
    OnShow = [this] { mostra(); };
    Q_Item_Pedido.BeforePost = [this](Dataset&) { VerificaItem(); };
    Q_Item_Pedido.AfterPost = [this](Dataset&) { depoisDeGravarItem(); };
    Q_Item_Pedido.BeforeInsert = [](Dataset&) { throw Abort(); };  // rows come only from the two actions
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    delete DBGrid1;  // it watches the item list, which goes before the widgets do
    // Both shared pointers are cleared only if they still point here; an entry created later may
    // have replaced them, and its registration must survive.
    if (assistente_.Registro.entrada == &estado_)
        assistente_.Registro.entrada = nullptr;
    if (F_DevolucaoDigitacaoPedido() == this)
        F_DevolucaoDigitacaoPedido() = nullptr;
}

QVariant TF_DevolucaoDigitacaoPedido::cab(const QString& campo) const { return Q_Pedido.FieldByName(campo).Value(); }

// A field can only be set while the record is being edited, so a browsing record is put into edit
// first. One already in edit or insert keeps its state and its pending values.
void TF_DevolucaoDigitacaoPedido::defineCab(const QString& campo, const QVariant& valor) {
    if (Q_Pedido.State() == DatasetState::Browse)
        Q_Pedido.Edit();
    Q_Pedido.FieldByName(campo).SetValue(valor);
}

bool TF_DevolucaoDigitacaoPedido::cabecalhoAlterado() const { return RegistroAlterado(&Q_Pedido); }

// Never returns: after the message it throws Abort, which ends the calling step without a second
// message. The focus moves only when the form is visible.
void TF_DevolucaoDigitacaoPedido::recusa(MessageKind tipo, const QString& mensagem, QWidget* foco) {
    Dialogs().Message(tipo, CaptionFor(tipo), mensagem, mbOK, mbOK);
    if (foco && isVisible())
        foco->setFocus();
    throw Abort();
}

// Memo1 is declared as a plain QWidget, so this cast holds only while build() creates it as a
// QPlainTextEdit.
QString TF_DevolucaoDigitacaoPedido::observacaoRomaneio() const {
    return static_cast<QPlainTextEdit*>(Memo1)->toPlainText();
}

// Only the value 1 turns the price table check on. A setting that cannot be read counts as off, so
// the failure does not stop the order entry.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() {
    try {
        return BuscaConfig(session_, QStringLiteral("utiliza_tabela_preco")).toInt() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

void TF_DevolucaoDigitacaoPedido::reabreItens() {
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"), cab(QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_Item_Pedido.Open();
}

void TF_DevolucaoDigitacaoPedido::Consulta() {
    consulta_ = true;
    // Everything is disabled first and the exit button given back last; in the other order the
    // user could not leave by it.
    HabilitaControles(*this, false);
    DBGrid1->SetReadOnly(true);
    B_Sair->setEnabled(true);
}

// Without a pending edit there is nothing to post, so a browsing header is left untouched.
void TF_DevolucaoDigitacaoPedido::gravaCabecalho() {
    if (Q_Pedido.State() == DatasetState::Edit || Q_Pedido.State() == DatasetState::Insert) {
        Q_Pedido.Post();
        Q_Pedido.ApplyToDatabase();
    }
}

void TF_DevolucaoDigitacaoPedido::B_NovoClick() {
    TF_DetailGrid2::B_NovoClick();
    b_adiciona->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick() {
    if (Q_Pedido.State() == DatasetState::Browse)
        Q_Pedido.Edit();
    // An exception from the save skips the next two lines: efetivado stays false and the screen
    // stays open.
    Grava();
    efetivado = true;  // only a saved order makes the close create the loading list
    done(Accepted);
}

// The base class decides first. After that a refusal keeps the window open silently, and an error
// keeps it open after being shown, so no exception reaches the close event.
bool TF_DevolucaoDigitacaoPedido::FormCloseQuery() {
    if (!TF_DetailGrid2::FormCloseQuery())
        return false;
    try {
        return fechamento();
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        ShowFormError(e);
        return false;
    }
}

// Returns true when the screen may close. The cases are tried in a fixed order: consultation, an
// order without items, an item without a price, and last a saved order.
bool TF_DevolucaoDigitacaoPedido::fechamento() {
    const QVariant chave = cab(QStringLiteral("SEQUENCIAL_PEDIDO"));
    if (!Q_Item_Pedido.Active())
        reabreItens();
    if (consulta_) {
        // Consultation deletes nothing; a zero-priced item still asks.
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next())
            if (Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat() <= 0)
                return Confirm(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                                              "excluído. Deseja continuar?"));
        return true;
    }
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    // An order without items is removed with its return link and its place in key list 0, in one
    // transaction. A wizard order number of 0 means there is nothing to delete.
    if (Q_Item_Pedido.IsEmpty() && assistente_.pedido != 0) {
        Transaction t(session_);
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = :pedido "
                                        "AND id_devolucao_pedido = :devolucao"),
                         {{QStringLiteral("pedido"), assistente_.pedido},
                          {QStringLiteral("devolucao"), lista ? lista->id_devolucao_pedido : 0.0}});
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.pedido WHERE sequencial_pedido = :pedido"),
                         {{QStringLiteral("pedido"), assistente_.pedido}});
        session_.Execute(QStringLiteral("DELETE FROM praxo.clausula_in WHERE chave = 0 AND numero = :pedido"),
                         {{QStringLiteral("pedido"), assistente_.pedido}});
        t.Commit();
        return true;
    }
    // With prices 12.50, 0 and 0 the second item raises the question and the third is never
    // reached. Answering no leaves that second item current in the list; a negative price is
    // treated like zero.
    for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
        if (Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat() > 0)
            continue;
        if (!Confirm(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                                    "Deseja continuar?")))
            return false;
        // One question is enough: the whole order goes, and with it its place in key list 0.
        Transaction t(session_);
        const Params p{{QStringLiteral("pedido"), chave}};
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.item_pedido WHERE sequencial_pedido = :pedido"), p);
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = :pedido"), p);
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.pedido WHERE sequencial_pedido = :pedido"), p);
        session_.Execute(QStringLiteral("DELETE FROM praxo.clausula_in WHERE chave = 0 AND numero = :pedido"), p);
        t.Commit();
        return true;
    }
    if (efetivado) {
        Transaction t(session_);
        // The number is drawn first because both the insert and the update need it. If key list 0
        // holds orders 501 and 502 and the sequence gives 77, both orders end up with
        // sequencial_romaneio 77. A missing return list gives empty plate and seal texts, and a
        // carrier of 0 is stored as null.
        const QVariant romaneio = session_.SelectOne(QStringLiteral("SELECT nextval('praxo_ven.sq_romaneio')"));
        session_.Execute(
            QStringLiteral("INSERT /*PRG #5122*/ INTO praxo_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida, "
                           "sequencial_regiao_venda, usuario_visto, observacoes, placa_veiculo, numero_lacre, "
                           "sequencial_transportadora, liberado) VALUES (:romaneio, :empresa, now(), :saida, :regiao, "
                           "session_user, :obs, :placa, :lacre, :transportadora, 1)"),
            {{QStringLiteral("romaneio"), romaneio},
             {QStringLiteral("empresa"), cab(QStringLiteral("CODIGO_EMPRESA"))},
             {QStringLiteral("saida"), cab(QStringLiteral("DATA_EMISSAO"))},
             {QStringLiteral("regiao"), cab(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))},
             {QStringLiteral("obs"), observacaoRomaneio()},
             {QStringLiteral("placa"), lista ? lista->placa_veiculo : QString()},
             {QStringLiteral("lacre"), lista ? lista->numero_lacre : QString()},
             {QStringLiteral("transportadora"), lista && lista->sequencial_transportadora != 0
                                                    ? QVariant(lista->sequencial_transportadora) : QVariant()}});
        session_.Execute(QStringLiteral("UPDATE /*PRG #5122*/ praxo_ven.pedido SET ordem_carregamento = 0, sequencial_romaneio = "
                                        ":romaneio WHERE sequencial_pedido IN (SELECT numero FROM praxo.clausula_in WHERE chave = 0)"),
                         {{QStringLiteral("romaneio"), romaneio}});
        t.Commit();
    }
    return true;
}

} // namespace praxo

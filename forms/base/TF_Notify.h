// The notification composer: recipients with their addresses, a sender, a subject, a
// message with placeholders and attachments; sending writes one notification per
// selected recipient. A validation fault keeps the window open with its text.
#pragma once

#include "BaseForms.h"
#include "Notificacoes.h"

#include "database/Params.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace praxo {

class Dataset;
class Session;
class TDBGrid;
class TF_PesquisaGlobal2;

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_Notify(Session& session, QWidget* parent = nullptr);
    ~TF_Notify() override;

    QToolButton* btnEnviar;
    QComboBox* cmbRemetente;
    TDBGrid* grdDestinatario;
    QToolButton* btnEmailDestinatario;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QLineEdit* edtAssunto;
    QToolButton* btnLocalizarAssunto;
    QPlainTextEdit* meMensagens;
    QWidget* pnlAnexo;
    QTreeWidget* lvAnexos;
    QToolButton* btnAnexarArquivo;
    QToolButton* btnRemoverAnexo;
    Dataset& qryDestinatario() { return *destinatarios_; }
    TF_PesquisaGlobal2* F_PesquisaGlobal2;  // the pickers' word search, owned by the window

    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString vTabela;

    void gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
                               const QVector<std::shared_ptr<TEntidade>>& entidades, double empresa,
                               bool exibeAnexos);
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    const QVector<TAnexo>& Anexos() const { return anexos_; }
    void btnEnviarClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    // Appends one of the current recipient's other addresses, picked in the word search.
    void btnEmailDestinatarioClick();
    // Takes a stored subject and appends its message as a new line.
    void btnLocalizarAssuntoClick();
    // 1 select all, 0 clear all, -1 invert.
    void Seleciona(int modo);
    bool LastSendOk() const { return lastSendOk_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void alimentarGridDestinatario();
    QVector<TNotificacoes> alimentarListaNotificacoes();
    // The word search over the statement, columns shown under the labels; Null on cancel.
    QVariant pick(const QString& sql, const QStringList& labels, const Params& params);
    Session& session_;
    std::unique_ptr<Dataset> destinatarios_;
    QVector<std::shared_ptr<TEntidade>> entidades_;
    QVector<TAnexo> anexos_;
    bool lastSendOk_ = false;
};

} // namespace praxo

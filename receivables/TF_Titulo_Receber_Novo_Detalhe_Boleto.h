// The boleto dialog of one receivable title ("Impressão Boleto"): a base date, a
// justification and the value the boleto carries, then preview, print or e-mail. Accounts
// whose remittance type is "PM" or "PA" go through the boleto web service; every other
// account through the boleto-issuing form. Batch callers set the batch flag and drive the
// buttons for the titles after the first.
#pragma once

#include "forms/base/TF_Print_Form5.h"

#include <QDate>

#include <functional>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace praxo {

class Dataset;
class Query;
class Session;
class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe;
namespace boleto {
class TF_eDocImpressaoBoleto;
}

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    Q_OBJECT
public:
    // `lista` and `editor` are the screens the dialog reports to; either may be absent.
    TF_Titulo_Receber_Novo_Detalhe_Boleto(Session& session, TF_Titulo_Receber_Novo* lista,
                                          TF_Titulo_Receber_Novo_Detalhe* editor, QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    QLineEdit* edtDataBase;  // "dd/mm/yyyy"
    QPlainTextEdit* mmJustificativa;
    QGroupBox* rdgValorDocumento;
    QList<QRadioButton*> ValorDocumentoItens;  // 0 "Valor Original", 1 "Valor Em Aberto", 2 "Valor Atualizado"

    bool ImpressaoBoletoPelaTelaTituloReceber = false;  // batch mode

    void setSequencialTitulo(double titulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    void habilitaOpcaoValorDocumento(bool habilitar);
    void HabilitaDesabilitaComponentes(bool habilitar);

    int ValorDocumento() const;
    void SetValorDocumento(int opcao);
    QDate DataBase() const;
    void SetDataBase(const QDate& data);

    void FormShowBoleto();
    void ValorDocumentoClick(int opcao);
    void ValidaDataBase();
    void VisualizaImprime(bool visualiza);
    void B_EnviaClick();
    void GeraNossoNumero(double titulo);

    // The web-service operations of the "PM"/"PA" road, over the data, observation and
    // request queries (tests stand in for the service).
    struct WebService {
        std::function<void(Dataset& dados, Query& observacao)> envia;
        std::function<void(Dataset& solicitacao, const QString& justificativa)> imprime;
        std::function<void(Dataset& solicitacao, const QString& acao)> pdf;
    };
    WebService Servico;
    // What new dialogs take as their web-service operations when bound; unbound, they use
    // the boleto web-service client.
    static WebService& ServicoPadrao();

    // The statements of the web-service road (boleto data, bank message, print request),
    // for the screens that register a title's boleto again.
    static QString SqlParametrosPlugBoleto();
    static QString SqlObsBanco();
    static QString SqlSolicitaPlugBoleto();

    // The issuing form the engine road works through (owned by the dialog).
    boleto::TF_eDocImpressaoBoleto& Emissor() { return *emissor_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString tipoRemessa() const;
    // Why the base date cannot be used for "Valor Atualizado" (empty when it can).
    QString motivoDataBase() const;
    void marcaErroHomologacao();
    QDate dataEmissao() const;
    void estiloDataBase(bool editavel, bool naOrdem);
    void estradaWebService(bool visualiza);
    void estradaMotor(bool visualiza);
    bool entradaValida(bool exigeSempre, const QString& mensagemJustificativa);

    Session& session_;
    TF_Titulo_Receber_Novo* lista_;
    TF_Titulo_Receber_Novo_Detalhe* editor_;
    std::unique_ptr<boleto::TF_eDocImpressaoBoleto> emissor_;
    std::unique_ptr<Query> parametrosPlugBoleto_, obsBanco_, solicitaPlugBoleto_;
    QString FSQLPlugBoleto;
    QButtonGroup* grupoValor_;
    bool NovoBoletoGerado = false;
    double SequencialTitulo = 0;
};

} // namespace praxo

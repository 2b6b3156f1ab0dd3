// The boleto issuing form: a service form that callers create, set up through its public
// fields, call and free; it is never shown. GerarBoleto issues the boletos of the titles (or
// invoices) in the session's key list: nosso número, number range, homologation check,
// model, PDF, storage on the title, e-mail notice, and one merged PDF printed or opened at
// the end. Each title runs in a transaction of its own (a savepoint when the caller has one
// open; the caller's transaction is never committed): a title that fails is rolled back,
// listed in Falhas and the batch goes on.
#pragma once

#include "boleto/issuing/emissao/PreenchimentoModelo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace praxo {
class Dataset;
class Query;
class Session;
} // namespace praxo

namespace praxo::boleto {

inline constexpr const char* MensagemSemBoletos = "Não há boletos a serem impressos!";
inline constexpr const char* MensagemChaveInvalida =
    "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!";

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto {
public:
    explicit TF_eDocImpressaoBoleto(Session& session);
    ~TF_eDocImpressaoBoleto();
    TF_eDocImpressaoBoleto(const TF_eDocImpressaoBoleto&) = delete;
    TF_eDocImpressaoBoleto& operator=(const TF_eDocImpressaoBoleto&) = delete;

    // Public fields the callers set.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;  // refusals raised as errors; homologation check on
    int Imprimir = 1;                                   // 1 print, 0 open the run's files
    int Faturamento = 0;                                // 1: no final output
    double ID_SERASA_PEFIN_ITEM = 0;
    double Empresa = 0;
    bool VDivergenciaHomologacao = false;
    QString V_PostoAgencia, V_DadosAgenciaBoleto, V_ObservacaoBoleto;
    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }
    void SetEnviaBoletoApenasSeNaoExistir(int valor) { FEnviaBoletoApenasSeNaoExistir = valor; }

    // Previews the homologation-divergence report of the session's divergence rows; set by
    // the screens that have the report. Called after the refusal "Chave inválida! ..." is
    // shown; in title-screen mode the refusal is raised and the screen shows the report
    // after its batch (VDivergenciaHomologacao tells it). Unset, the rows stay for them.
    std::function<void(Session&)> ImprimeDivergenciaHomologacao;

    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, const QDate& DataBase,
                     const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    bool GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool Enviar, bool SomenteLinhaDigitavel);
    // The hidden "&Impressão" button: the boletos of the invoices in key list 9 straight
    // from the engine, previewed (Imprimir 0) or printed, with their nosso número; no PDF,
    // stored boleto, homologation check or e-mail.
    void B_ImpressaoLaserClick();
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    QString BuscaEmailsFinanceiros(double idEntidade);

    // What the last GerarBoleto did.
    struct BoletoEmitido {
        double titulo = 0;
        QString arquivo;         // the file listed (new or stored)
        QString linhaDigitavel;  // empty for a reused stored boleto
        bool novo = false;
    };
    struct Falha {
        double titulo = 0;
        QString mensagem;
    };
    std::vector<BoletoEmitido> Emitidos;
    std::vector<Falha> Falhas;
    QStringList Avisos;      // what was cut off a boleto's instructions, range warnings not shown
    QString ArquivoUnido;    // the merged file of the run's output, empty when none

private:
    struct Execucao;
    void report(const QString& mensagem);
    void abreParametros(const Dataset& primeiro);
    // Opens the title query on the key list of titles or of invoices (porNota); none is
    // reported as "Não há boletos a serem impressos!".
    void abreTitulos(Query& q, bool porNota, const QString& ordem, const QVariant& dataBase, int opcaoValor);
    void verificaPrimeiroTitulo(const Dataset& q, bool semprePrimeiro);
    // Runs `emite` for every title row; a title that fails is listed in Falhas and the
    // run goes on.
    void percorreTitulos(Query& q, const std::function<void(const Dataset&)>& emite);
    void emiteTitulo(Execucao& run, const Dataset& titulo);
    void imprimeLaser(const Dataset& titulo);
    // The title's agency values (its account's and its correspondent account's).
    DadosAgencia leDadosAgencia(const Dataset& titulo);
    // The nosso número (committed with the title's transaction), its range checked and the
    // outside component's accounts refused; answers the number.
    QString preparaNossoNumero(const Dataset& titulo);
    ContextoPreenchimento contextoModelo(const Dataset& titulo, int opcaoValor, const QString& numeroBoleto,
                                         const DadosAgencia& agencia) const;
    bool observacaoNoModelo(TbqTitulo& modelo, const Dataset& titulo, int opcaoValor, int& valorAbatimento,
                            int& diasProtesto, QString& textoBruto);
    void gravaBoletoGerado(const Dataset& titulo, const QString& arquivo, const QString& origem,
                           const QString& justificativa, const QString& linhaDigitavel, const QStringList& linhas,
                           const QStringList& mensagens, const QString& localPagamento);

    Session& session_;
    int FEnviaBoletoApenasSeNaoExistir = 0;
    QString Calculo_Mora, Calculo_Multa, Metodo_Faturamento;
    // The parameter queries' values, read from the first title of a run.
    QVariant imprimeComprovanteEntrega_;
    int descontoAbatimentoBoleto_ = 0;
    QStringList dadosCedente_;
};

} // namespace praxo::boleto

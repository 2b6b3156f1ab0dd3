// The return form's data side: one collection return being imported, its lines (the return
// dataset cdsRetorno), the controls the readers drive, and the call-backs through which the
// readers find titles and accounts. The screen (widgets) sits on this class in its own
// folder; the readers and praxo-host use it as it is.
//
// The call-backs are virtual so that a form in memory can answer them without a database;
// this class answers them from the library's session. While a reader reads a file they are
// answered from data loaded once for the reading (LeituraRetorno) and the lines are
// written in batches.
#pragma once

#include "DadosTituloRetorno.h"
#include "FormControls.h"
#include "LeituraRetorno.h"
#include "RetornoCampos.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace praxo::readers {
class ReturnFile;
}

namespace praxo {

class Query;
class Session;
class Transaction;

enum class TtipoMensagem { alerta, erro, confirmacao, informacao };

// A reader export that cannot be found or loaded (the import tells the user it could not
// import the file).
class ErroCarregandoDll : public Error {
public:
    using Error::Error;
};

// The header columns the form reads for every line.
enum class ColunaCabecalho { SEQUENCIAL_RETORNO, CODIGO_BANCO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA };

// A detail line that could not be taken in: its place in the file and why. Kept so that no
// payment in a file goes unseen.
struct LinhaRejeitada {
    int Linha = 0;        // 1-based line of the file
    QString Motivo;
};

class TF_ArquivoRetornoDetalhe {
public:
    // session: the library's connection (may be null for a form that never asks the
    // database). cabecalho: the current return (the list form's Main_CDS); when null the
    // form keeps a header of its own (CriaCabecalhoRetorno) that the caller fills.
    TF_ArquivoRetornoDetalhe(Session* session, Dataset* cabecalho);
    virtual ~TF_ArquivoRetornoDetalhe();
    TF_ArquivoRetornoDetalhe(const TF_ArquivoRetornoDetalhe&) = delete;
    TF_ArquivoRetornoDetalhe& operator=(const TF_ArquivoRetornoDetalhe&) = delete;

    // The return's lines. Opened empty by the constructor.
    Dataset cdsRetorno{QStringLiteral("cdsRetorno")};

    QString ArquivoImportado;          // full path of the return file
    QString TabelaLinhas = TabelaLinhasRetorno();   // where the lines read are stored
    // The copy of a return file its layout check read: a reader of the file at that path reads
    // it (once) instead of copying the file again, so that the lines imported are the lines
    // checked. Empty: the reader copies the file itself.
    struct {
        QString caminho;
        std::shared_ptr<const readers::ReturnFile> arquivo;
    } Verificado;
    double codigo_banco = 0;           // the header's bank, taken when the form is shown
    double SeqConta = 0;               // account found for a per-account reader
    TRadioGroup rgLayout;              // "CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"
    TProgressBar ProgressaoImportacao;

    // What the last reader could not take in, and how many lines the file had.
    std::vector<LinhaRejeitada> LinhasRejeitadas;
    int LinhasArquivo = 0;
    // Text of the last message box a call-back showed (a cancelled line quotes it).
    QString UltimaMensagem;
    // Set by a caller that takes the lines as the reading goes (the command prints them):
    // each line the database has taken for good is handed here, as the dataset's current
    // row, and then leaves cdsRetorno, so that a long file is never held whole. The last line
    // stays (a later record of the file may complete it). Unset: every line stays.
    std::function<void(Dataset&)> AoLiberarLinha;
    // The lines read into cdsRetorno, the ones handed on included.
    int LinhasImportadas() const { return liberadas_ + cdsRetorno.RecordCount(); }
    // Lets the screen handle pending window messages once per title lookup, so that it
    // stays responsive during long files; empty without a screen.
    std::function<void()> ProcessaMensagens;

    // A column of cdsRetorno, resolved once (the dataset keeps its fields for its life).
    Field& Coluna(ColunaRetorno coluna) const { return *colunas_[std::size_t(coluna)]; }

    Dataset& Cabecalho() { return *cabecalho_; }
    const Dataset& Cabecalho() const { return *cabecalho_; }
    Session* DataSession() const { return session_; }
    // Value of a header column; Null when the header has no current row.
    QVariant ValorCabecalho(const QString& campo) const;
    QVariant ValorCabecalho(ColunaCabecalho coluna) const;
    // The same as a whole number (ValorCabecalho(coluna).toInt()), read without a variant.
    int InteiroCabecalho(ColunaCabecalho coluna) const;
    // Takes codigo_banco from the header (what showing the form does).
    void LeCabecalho();

    // ---- Call-backs of the readers --------------------------------------------------
    virtual bool NomeArquivoPadraoBanco(double CodigoBanco, const QString& NomeArquivo);
    virtual bool ValidarPadraoNomeArquivo(double SeqContaCorrente);
    virtual int ExibeMensagem(const QString& Msg, TtipoMensagem tipoMensagem);
    // Fills the current line from the title and its account; the line stays in edit state.
    bool BuscaDadosTitulo(double ContaCorrente, double ContaCorrenteOriginal, double TituloReceber,
                          bool SetarDadosOcorrencia, bool SetarDadosParametros, bool SetarValorRecebimento,
                          bool SetarDadosConta, bool SetarDadosAgencia);
    virtual int BuscaInstrucaoBanco(int InstrucaoRecebida, int Banco);
    virtual int BuscaInstrucaoBancoLiquida(int InstrucaoRecebida, int Banco);
    virtual double LocalizaSequencialTitulo(double codigoBanco, double chaveTitulo, const QString& nossoNumero,
                                            double SeqConta);
    virtual double LocalizaTituloFactoring(double codigoBanco, double identificadorTitulo);
    virtual void LocalizaChaveConta(double codigoBanco, double numeroConta, const QString& identificacaoEmpresaBanco,
                                    double chaveTitulo, double& chaveConta, double& chaveContaOriginal,
                                    double& cobrancaCaucionada, double carteirabanco);
    // The keys of the lines a reader is about to read, so that their titles are fetched in
    // one statement; nothing without a database. The lookups answer the same either way.
    // `seguintes`: the keys of the batches after, fetched while these lines are read.
    void AntecipaTitulos(double codigoBanco, const std::vector<LeituraRetorno::ChavesLinha>& linhas,
                         const std::vector<std::vector<LeituraRetorno::ChavesLinha>>& seguintes = {});
    // True when the key names a title of the return's company (any company when the header
    // has none): readers that take a title key straight from the file check it first.
    virtual bool TituloPertenceEmpresa(double chaveTitulo);

    // ---- Lookups of the import and the processing ------------------------------------
    virtual QString BuscaRetornoCobrancaConta(double codigo_banco, double conta, double& seqConta);
    virtual int RetornadoCartCobranca(double ASequencial);
    virtual int RetornaTitCartCobranca(double ACod, double ATipoCobranca1, double ATipoCobranca2);
    // The reader export to call for the header's bank and account (empty: none). Shows
    // "Por favor Informe uma Conta Corrente! " when the bank keeps readers per account and
    // the header has no account number.
    QString NomeLeitorRetorno();

    // ---- One detail line ------------------------------------------------------------
    // A reader brackets each detail line with these: the database work of a line either
    // all stays or all goes.
    virtual void IniciaLinha();
    virtual void ConcluiLinha();
    virtual void DesfazLinha();

    // Writes the lines read that are still pending and ends the reading: the lookups go
    // back to the database. A line the database refuses now leaves cdsRetorno and joins
    // LinhasRejeitadas. Done by itself when the reader reaches the file's last line.
    void ConcluiLeitura();

    // Reads the stored lines of the header's return into cdsRetorno.
    void AbreLinhas();
    // Deletes the stored lines of the header's return (before a new import).
    void ExcluiLinhas();

protected:
    // Where a call-back takes its data from; the form in memory overrides these.
    virtual qint64 ProximoIdArquivoRetorno();
    virtual void GravaLinha();  // the current line, being posted
    virtual DadosTituloRetorno ConsultaDadosTitulo(double contaCorrente, double contaOriginal, double titulo,
                                                   double carteiraBanco);
    virtual QString DescricaoInstrucaoCobranca(int codigoInstrucao);

    // Settlement type of a bordero negotiated with the bank, 0 when none (processing).
    double BuscaCodigoTipoBaixa(double titulo, double conta, double carteiraBanco);

    // The session; inside a line of a reading, the line's savepoint is opened first.
    Session& RequireSession() const;
    // The data of the reading in course, while a line is being read; null otherwise.
    LeituraRetorno* Leitura() const { return emLinha_ ? leitura_.get() : nullptr; }

private:
    // The header's field of a column; null when the header is not open.
    const Field* campoCabecalho(ColunaCabecalho coluna) const;
    void descarregaLinhas();
    void acompanhaEnvio();
    void aplicaRecusas(const std::vector<LoteLinhasRetorno::Recusa>& recusas);
    void liberaLinhas(std::size_t emCurso, int aoMenos);
    void acompanhaLeitura(int posicao, int maximo);
    bool ultimaLinha() const;
    std::optional<double> localizaNaLeitura(LeituraRetorno& l, double codigoBanco, double chaveTitulo,
                                            const QString& nossoNumero, double SeqConta);
    ContaEncontrada contaDasTentativas(bool primeiras, qlonglong banco, qlonglong chaveRecebida, double numeroConta,
                                       const QString& identificacaoEmpresaBanco);
    QVariant contaLiquidacao(double conta, double titulo, double carteira);
    DadosTituloRetorno consultaDadosTitulo(double contaCorrente, double contaOriginal, double titulo,
                                           double carteiraBanco);
    RegraContaRetorno regraConta(double contaOriginal, double titulo, const QVariant& carteiraTitulo,
                                 double carteiraBanco);

    void novaLinha(Dataset& linha);
    void antesDeGravar(Dataset& linha);
    double fatorLimitePago();

    Session* session_;
    std::vector<Field*> colunas_;
    Dataset* cabecalho_;
    mutable int indicesCabecalho_[5] = {-1, -1, -1, -1, -1};   // field index of each ColunaCabecalho
    std::unique_ptr<Dataset> cabecalhoProprio_;
    mutable std::unique_ptr<Transaction> linha_;
    std::unique_ptr<Query> qryLocalizaTitulo_;
    std::unique_ptr<LeituraRetorno> leitura_;
    bool emLinha_ = false;
    int linhaArquivo_ = 0;
    int liberadas_ = 0;             // lines handed on and gone from cdsRetorno
    double fatorLimitePago_ = -1;   // the company's bound of a paid amount, read once
    QByteArray textoLinha_;          // the line being written to its batch, its memory kept
};

} // namespace praxo

// A return form whose call-backs are answered from tables in memory and which stores
// nothing: reading a file without a database (a preview, the benchmark, the tests). The
// lookups follow the database form's rules for the tries that do not need the bank's
// number formats; BuscaDadosTitulo applies the very same rules.
#pragma once

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace praxo {

struct TituloMemoria {
    qint64 chave = 0;
    int codigoEmpresa = 1;
    QString numeroTitulo;
    QString nossoNumero = QStringLiteral(".");
    int codigoBanco = 0;
    qint64 conta = 0;
    double valorAberto = 0;
    QDate dataVencimento;
    QDate dataDesconto;
    double desconto = 0;
    int qtdRecebimento = 0;
    double carteira = 0;
    QString tipoDescontoCobranca;
    double instrucaoAbatimento = 0;
};

struct ContaMemoria {
    qint64 chave = 0;
    int codigoBanco = 0;
    qint64 numeroConta = 0;
    QString digito;
    QString codigoAgencia;
    QString digitoAgencia;
    QString identificacaoEmpresa;   // the company's code at the bank
    qint64 contaCredito = 0;        // account credited instead, 0 for none
    int cobrancaCaucionada = 0;
    bool ativa = true;
};

struct InstrucaoMemoria {
    int codigoInstrucao = 0;        // the collection instruction the occurrence stands for
    QString descricao;
    int liquidaTitulo = 0;
};

class TF_ArquivoRetornoDetalheMemoria : public TF_ArquivoRetornoDetalhe {
public:
    TF_ArquivoRetornoDetalheMemoria();

    void AdicionaTitulo(const TituloMemoria& titulo);
    void AdicionaConta(const ContaMemoria& conta);
    // What the bank's occurrence means, for one bank.
    void AdicionaInstrucao(int banco, int ocorrencia, const InstrucaoMemoria& instrucao);

    // Accepted file names; empty: every name passes.
    std::function<bool(double banco, const QString& nome)> NomeAceito;

    // Every call-back call, as "Nome(arguments)", for the tests that check what a reader passes.
    bool RegistraChamadas = false;
    QStringList Chamadas;

    bool NomeArquivoPadraoBanco(double CodigoBanco, const QString& NomeArquivo) override;
    bool ValidarPadraoNomeArquivo(double SeqContaCorrente) override;
    int BuscaInstrucaoBanco(int InstrucaoRecebida, int Banco) override;
    int BuscaInstrucaoBancoLiquida(int InstrucaoRecebida, int Banco) override;
    double LocalizaSequencialTitulo(double codigoBanco, double chaveTitulo, const QString& nossoNumero,
                                    double SeqConta) override;
    double LocalizaTituloFactoring(double codigoBanco, double identificadorTitulo) override;
    void LocalizaChaveConta(double codigoBanco, double numeroConta, const QString& identificacaoEmpresaBanco,
                            double chaveTitulo, double& chaveConta, double& chaveContaOriginal,
                            double& cobrancaCaucionada, double carteirabanco) override;
    bool TituloPertenceEmpresa(double chaveTitulo) override;
    QString BuscaRetornoCobrancaConta(double codigo_banco, double conta, double& seqConta) override;
    int RetornadoCartCobranca(double ASequencial) override;
    int RetornaTitCartCobranca(double ACod, double ATipoCobranca1, double ATipoCobranca2) override;
    void IniciaLinha() override {}
    void ConcluiLinha() override {}
    void DesfazLinha() override {}

protected:
    qint64 ProximoIdArquivoRetorno() override { return ++ultimoId_; }
    void GravaLinha() override {}
    DadosTituloRetorno ConsultaDadosTitulo(double contaCorrente, double contaOriginal, double titulo,
                                           double carteiraBanco) override;
    QString DescricaoInstrucaoCobranca(int codigoInstrucao) override;

private:
    void registra(const QString& chamada);

    qint64 ultimoId_ = 0;
    std::unordered_map<qint64, TituloMemoria> titulos_;
    // Titles by the number the digits of their nosso número form (up to 18 digits as an
    // integer; longer ones by their digits).
    std::unordered_map<qint64, std::vector<qint64>> porNossoNumero_;
    std::unordered_map<std::string, std::vector<qint64>> porNossoNumeroLongo_;
    const std::vector<qint64>* titulosDoNossoNumero(const QString& nossoNumero) const;
    std::unordered_map<qint64, ContaMemoria> contas_;
    std::unordered_map<qint64, InstrucaoMemoria> instrucoes_;              // bank * 100000 + occurrence
    std::unordered_map<int, QString> descricoes_;
};

} // namespace praxo

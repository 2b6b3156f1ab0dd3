/*
 * Answers the lookups of TF_ArquivoRetornoDetalhe from maps in memory, handing its base two null
 * pointers. The Adiciona methods fill the maps and must run before the lookups that need their
 * data. A title is reached by its key or by the digits of its nossoNumero, through two indexes
 * that hold keys into the title map. A miss is answered with 0, false, an empty text or a record
 * not marked as found. While RegistraChamadas is on, several lookups also note their name and
 * arguments in Chamadas.
 */
#include "tests/support_returns/TF_ArquivoRetornoDetalheMemoria.h"

#include <cmath>

namespace praxo {

namespace {

// The number the digits of a text form, as text without leading zeros; empty without digits.
std::string digitosSemZeros(const QString& texto) {
    // Leading zeros and whatever is no digit drop out: "0012-3" gives "123", and "AB" gives an
    // empty text.
    std::string digitos;
    digitos.reserve(std::size_t(texto.size()));
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9' && !(digitos.empty() && c == u'0'))
            digitos.push_back(char(c.unicode()));
    // Nothing kept means no digits or zeros alone; the second look tells them apart, so "000"
    // gives "0".
    if (digitos.empty())
        for (QChar c : texto)
            if (c == u'0')
                return "0";
    return digitos;
}

// The number the digits of a text form, when it has digits and at most 18 of them count
// (leading zeros do not): what most nossos números are, found with no text built.
bool numeroDosDigitos(const QString& texto, qint64& numero) {
    numero = 0;
    int significativos = 0;
    bool algum = false;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            continue;
        algum = true;
        if (significativos == 0 && c == u'0')
            continue;
        // Any 18 digits fit a qint64, while 19 may not. False thus means either too many digits or
        // none, and the caller has to tell which.
        if (++significativos > 18)
            return false;
        numero = numero * 10 + (c.unicode() - u'0');
    }
    return algum;
}

// Keys arrive as double; rounding to the nearest whole number keeps one held as 41.9999999 from
// becoming 41.
qint64 chave(double v) { return qint64(std::llround(v)); }

// Bank and occurrence share one key: 237 and 6 give 23700006. Pairs stay distinct while the
// occurrence lies between 0 and 99999.
qint64 chaveInstrucao(int banco, int ocorrencia) { return qint64(banco) * 100000 + ocorrencia; }

} // namespace

TF_ArquivoRetornoDetalheMemoria::TF_ArquivoRetornoDetalheMemoria() : TF_ArquivoRetornoDetalhe(nullptr, nullptr) {}

void TF_ArquivoRetornoDetalheMemoria::registra(const QString& chamada) { Chamadas << chamada; }

void TF_ArquivoRetornoDetalheMemoria::AdicionaTitulo(const TituloMemoria& titulo) {
    titulos_[titulo.chave] = titulo;
    const std::string digitos = digitosSemZeros(titulo.nossoNumero);
    if (digitos.empty())
        return;
    // The limit must match the one in numeroDosDigitos, or a title would be filed in one index and
    // sought in the other. Several titles may share a number; their keys stay in the order added,
    // which later settles ties.
    if (digitos.size() <= 18)
        porNossoNumero_[std::stoll(digitos)].push_back(titulo.chave);
    else
        porNossoNumeroLongo_[digitos].push_back(titulo.chave);
}

// The pointer leads into an index, so the list belongs to this object and may change with the next
// AdicionaTitulo. Null means that no title has the number.
const std::vector<qint64>* TF_ArquivoRetornoDetalheMemoria::titulosDoNossoNumero(const QString& nossoNumero) const {
    if (qint64 numero = 0; numeroDosDigitos(nossoNumero, numero)) {
        const auto it = porNossoNumero_.find(numero);
        return it == porNossoNumero_.end() ? nullptr : &it->second;
    }
    // Reached when the text has no digits or more than 18 that count.
    const std::string digitos = digitosSemZeros(nossoNumero);
    if (digitos.empty())
        return nullptr;
    if (digitos.size() <= 18) {
        const auto it = porNossoNumero_.find(std::stoll(digitos));
        return it == porNossoNumero_.end() ? nullptr : &it->second;
    }
    const auto it = porNossoNumeroLongo_.find(digitos);
    return it == porNossoNumeroLongo_.end() ? nullptr : &it->second;
}

void TF_ArquivoRetornoDetalheMemoria::AdicionaConta(const ContaMemoria& conta) { contas_[conta.chave] = conta; }

void TF_ArquivoRetornoDetalheMemoria::AdicionaInstrucao(int banco, int ocorrencia, const InstrucaoMemoria& instrucao) {
    instrucoes_[chaveInstrucao(banco, ocorrencia)] = instrucao;
    // Descriptions go by instruction code alone, without the bank, so the last one added for a
    // code is the one given.
    descricoes_[instrucao.codigoInstrucao] = instrucao.descricao;
}

bool TF_ArquivoRetornoDetalheMemoria::NomeArquivoPadraoBanco(double CodigoBanco, const QString& NomeArquivo) {
    if (RegistraChamadas)
        registra(QStringLiteral("NomeArquivoPadraoBanco(%1)").arg(NumeroCurto(CodigoBanco)));
    // With no NomeAceito set, every name passes.
    return !NomeAceito || NomeAceito(CodigoBanco, NomeArquivo);
}

bool TF_ArquivoRetornoDetalheMemoria::ValidarPadraoNomeArquivo(double) { return bool(NomeAceito); }

int TF_ArquivoRetornoDetalheMemoria::BuscaInstrucaoBanco(int InstrucaoRecebida, int Banco) {
    const auto it = instrucoes_.find(chaveInstrucao(Banco, InstrucaoRecebida));
    return it == instrucoes_.end() ? 0 : it->second.codigoInstrucao;
}

int TF_ArquivoRetornoDetalheMemoria::BuscaInstrucaoBancoLiquida(int InstrucaoRecebida, int Banco) {
    if (RegistraChamadas)
        registra(QStringLiteral("BuscaInstrucaoBancoLiquida(%1, %2)").arg(InstrucaoRecebida).arg(Banco));
    if (InstrucaoRecebida <= 0 || Banco <= 0)
        return 0;
    const auto it = instrucoes_.find(chaveInstrucao(Banco, InstrucaoRecebida));
    return it == instrucoes_.end() ? 0 : it->second.liquidaTitulo;
}

QString TF_ArquivoRetornoDetalheMemoria::DescricaoInstrucaoCobranca(int codigoInstrucao) {
    const auto it = descricoes_.find(codigoInstrucao);
    return it == descricoes_.end() ? QString() : it->second;
}

double TF_ArquivoRetornoDetalheMemoria::LocalizaSequencialTitulo(double codigoBanco, double chaveTitulo,
                                                                 const QString& nossoNumero, double SeqConta) {
    if (RegistraChamadas)
        registra(QStringLiteral("LocalizaSequencialTitulo(%1, %2, %3, %4)")
                 .arg(NumeroCurto(codigoBanco), NumeroCurto(chaveTitulo), nossoNumero, NumeroCurto(SeqConta)));
    // A known key wins at once, with neither bank nor account compared.
    if (chaveTitulo > 0 && titulos_.find(chave(chaveTitulo)) != titulos_.end())
        return chaveTitulo;
    const std::vector<qint64>* candidatos = titulosDoNossoNumero(nossoNumero);
    if (!candidatos)
        return 0;
    const int banco = int(codigoBanco);
    // The first pass wants the bank and the account, the second the bank alone. If titles 10 of
    // account 5 and 11 of account 7 share a number and bank, SeqConta 7 finds 11, while SeqConta 9
    // falls back to 10, the first added. A SeqConta of 0 accepts any account already in the first
    // pass.
    for (const bool porConta : {true, false})
        for (qint64 k : *candidatos) {
            // AdicionaTitulo stores a title before it files the key, so at() finds each candidate.
            const TituloMemoria& t = titulos_.at(k);
            if (t.codigoBanco == banco && (!porConta || SeqConta == 0 || t.conta == chave(SeqConta)))
                return double(k);
        }
    return 0;
}

double TF_ArquivoRetornoDetalheMemoria::LocalizaTituloFactoring(double, double identificadorTitulo) {
    // The identifier is itself taken as the title's key and comes back unchanged when that title
    // exists.
    return identificadorTitulo > 0 && titulos_.count(chave(identificadorTitulo)) ? identificadorTitulo : 0;
}

bool TF_ArquivoRetornoDetalheMemoria::TituloPertenceEmpresa(double chaveTitulo) {
    const auto it = titulos_.find(chave(chaveTitulo));
    if (chaveTitulo <= 0 || it == titulos_.end())
        return false;
    const int empresa = ValorCabecalho(QStringLiteral("CODIGO_EMPRESA")).toInt();
    // A header company of 0, which toInt also gives for a text that is no number, lets a title of
    // any company pass.
    return empresa == 0 || it->second.codigoEmpresa == empresa;
}

void TF_ArquivoRetornoDetalheMemoria::LocalizaChaveConta(double codigoBanco, double numeroConta,
                                                         const QString& identificacaoEmpresaBanco, double chaveTitulo,
                                                         double& chaveConta, double& chaveContaOriginal,
                                                         double& cobrancaCaucionada, double carteirabanco) {
    if (RegistraChamadas)
        registra(QStringLiteral("LocalizaChaveConta(%1, %2, %3, %4, %5, %6)")
                 .arg(NumeroCurto(codigoBanco), NumeroCurto(numeroConta), identificacaoEmpresaBanco,
                      NumeroCurto(chaveTitulo), NumeroCurto(chaveConta), NumeroCurto(carteirabanco)));
    // The account credited takes the place of the one found, which stays as the original: account
    // 5 with contaCredito 8 gives 8 and 5.
    auto aplica = [&](const ContaMemoria& c) {
        chaveConta = double(c.contaCredito > 0 ? c.contaCredito : c.chave);
        chaveContaOriginal = double(c.chave);
        cobrancaCaucionada = c.cobrancaCaucionada;
    };
    // chaveConta brings the key in and carries the result out, so it is read before being cleared.
    // When no account matches, both keys stay 0 and cobrancaCaucionada keeps the caller's value.
    const qint64 recebida = chave(chaveConta);
    chaveConta = 0;
    chaveContaOriginal = 0;
    // An account found by its key is taken even if inactive or of another bank; the searches below
    // check both.
    if (const auto it = contas_.find(recebida); it != contas_.end()) {
        aplica(it->second);
        return;
    }
    const int banco = int(codigoBanco);
    for (const auto& [k, c] : contas_)
        if (c.ativa && c.codigoBanco == banco && numeroConta != 0 && c.numeroConta == chave(numeroConta)) {
            aplica(c);
            return;
        }
    // The company's code is read only when the account number found none.
    const std::string identificacao = digitosSemZeros(identificacaoEmpresaBanco);
    // Both codes are compared by their digits, so "00012-3" matches "123". A code without digits
    // matches nothing.
    for (const auto& [k, c] : contas_)
        if (c.ativa && c.codigoBanco == banco && !identificacao.empty() &&
            digitosSemZeros(c.identificacaoEmpresa) == identificacao) {
            aplica(c);
            return;
        }
}

QString TF_ArquivoRetornoDetalheMemoria::BuscaRetornoCobrancaConta(double codigo_banco, double conta, double& seqConta) {
    if (RegistraChamadas)
        registra(QStringLiteral("BuscaRetornoCobrancaConta(%1, %2)").arg(NumeroCurto(codigo_banco), NumeroCurto(conta)));
    // The first account of the bank with that number (any number for 0), as the database orders them.
    seqConta = 0;
    // Keeps the smallest matching key whatever order the map yields, inactive accounts included.
    // The answer goes out through seqConta, 0 for none, and the returned text is empty.
    for (const auto& [k, c] : contas_)
        if (c.codigoBanco == int(codigo_banco) && (conta == 0 || c.numeroConta == chave(conta)) &&
            (seqConta == 0 || double(k) < seqConta))
            seqConta = double(k);
    return {};
}

int TF_ArquivoRetornoDetalheMemoria::RetornadoCartCobranca(double) { return 0; }
int TF_ArquivoRetornoDetalheMemoria::RetornaTitCartCobranca(double, double, double) { return 0; }

DadosTituloRetorno TF_ArquivoRetornoDetalheMemoria::ConsultaDadosTitulo(double contaCorrente, double, double titulo,
                                                                        double) {
    DadosTituloRetorno d;
    // The account comes from the argument and not from the title, so the two parts of the record
    // can belong to different accounts.
    const auto conta = contas_.find(chave(contaCorrente));
    auto poeConta = [&] {
        if (conta == contas_.end())
            return;
        d.conta = qlonglong(conta->second.chave);
        d.numeroConta = QString::number(conta->second.numeroConta);
        d.digitoConta = conta->second.digito;
        d.codigoAgencia = conta->second.codigoAgencia;
        d.digitoAgencia = conta->second.digitoAgencia;
    };
    const auto found = titulos_.find(chave(titulo));
    // encontrado is thus true for an account without a title; titulo is filled only when the title
    // exists.
    if (found == titulos_.end()) {
        // No title: the account alone, when it exists.
        if (conta == contas_.end())
            return d;
        d.encontrado = true;
        poeConta();
        return d;
    }
    const TituloMemoria* t = &found->second;
    d.encontrado = true;
    d.titulo = qlonglong(t->chave);
    d.codigoEmpresa = t->codigoEmpresa;
    d.numeroTitulo = t->numeroTitulo;
    d.nossoNumero = t->nossoNumero;
    // The title in memory holds just its open amount, which serves for both values.
    d.valor = t->valorAberto;
    d.valorAberto = t->valorAberto;
    d.dataVencimento = t->dataVencimento;
    d.dataDesconto = t->dataDesconto;
    d.desconto = t->desconto;
    d.qtdRecebimento = t->qtdRecebimento;
    d.carteiraEspCobranca = t->carteira;
    d.tipoDescontoCobranca = t->tipoDescontoCobranca;
    d.instrucaoAbatimentoCobranca = t->instrucaoAbatimento;
    d.codigoHistorico = 0;
    // An unknown account leaves its fields as they were, and the title still counts as found.
    poeConta();
    return d;
}

} // namespace praxo

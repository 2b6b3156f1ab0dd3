/*
 * Writes remittance files, writes sample returns and reads returns in a 400-character layout, all
 * driven by record tables that give each field its positions, source and rules. Both writers fill
 * one ComposedValues with file data and the first title, write the header, refill it for each
 * title's detail and end with the trailer. The reader checks the header and the line lengths
 * before it takes any field, then hands the batch one title per detail line. The code tables at
 * the top translate between the model's members and the two-digit codes. Failures leave as Error,
 * so the bool results are true whenever a call returns.
 */
#include "ItauCnab400.h"

#include "Codes.h"
#include "CnabRecords.h"

#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/model/TbqCobranca.h"
#include "boleto/engine/text/TextRoutines.h"

#include "platform/Errors.h"

namespace praxo::boleto::cnab {
namespace {

// Used only for writing. A member that is not listed has no remittance code, and GerarRemessaItau
// refuses the title instead of sending a substitute.
constexpr Codigo<TTipoOcorrencia> ocorrenciasRemessa[] = {
    {1, toRemessaRegistrar},          {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento}, {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},          {18, toRemessaCancelarInstrucaoProtesto}, {47, toRemessaDispensarJuros},
};

// Codes 1, 2 and 8 each serve two members, which works because this table is only searched by
// member. Reading such a code back could not tell the two apart, so returns have their own table
// with one member per code.
constexpr Codigo<TEspecieDocumento> especiesRemessa[] = {
    {1, edDuplicataMercantil}, {1, edDuplicataMercantialIndicacao}, {2, edNotaPromissoria},
    {2, edNotaPromissoriaRural}, {3, edNotaSeguro}, {4, edMensalidadeEscolar}, {5, edRecibo}, {6, edContrato},
    {7, edCosseguros}, {8, edDuplicataServico}, {8, edDuplicataServicoIndicacao}, {9, edLetraCambio},
    {13, edNotaDebito},
};

constexpr Codigo<TEspecieDocumento> especiesRetorno[] = {
    {1, edDuplicataMercantil}, {2, edNotaPromissoria}, {3, edNotaSeguro}, {4, edMensalidadeEscolar},
    {5, edRecibo},             {6, edContrato},        {7, edCosseguros}, {8, edDuplicataServico},
    {9, edLetraCambio},        {13, edNotaDebito},
};

// Order matters when several codes share a member: reading finds each code wherever it stands, but
// writing takes the first one listed. toRetornoLiquidado is therefore written as 06, never 08, and
// toRetornoDebitoTarifas as 26. Moving a row can change what GerarRetornoItau writes.
constexpr Codigo<TTipoOcorrencia> ocorrenciasRetorno[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
    {8, toRetornoLiquidado}, {9, toRetornoBaixado}, {11, toRetornoTituloEmSer}, {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado}, {16, toRetornoComandoRecusado},
    {17, toRetornoComandoRecusado}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
    {32, toRetornoProtestado}, {34, toRetornoDespesasProtesto}, {45, toRetornoDespesasProtesto},
    {35, toRetornoDespesasSustacaoProtesto}, {46, toRetornoDespesasSustacaoProtesto},
    {26, toRetornoDebitoTarifas}, {27, toRetornoDebitoTarifas}, {28, toRetornoDebitoTarifas},
    {29, toRetornoDebitoTarifas}, {30, toRetornoDebitoTarifas}, {33, toRetornoDebitoTarifas},
    {36, toRetornoDebitoTarifas}, {37, toRetornoDebitoTarifas}, {38, toRetornoDebitoTarifas},
    {39, toRetornoDebitoTarifas}, {40, toRetornoDebitoTarifas}, {41, toRetornoDebitoTarifas},
    {42, toRetornoDebitoTarifas}, {43, toRetornoDebitoTarifas}, {44, toRetornoDebitoTarifas},
    {48, toRetornoDebitoTarifas}, {51, toRetornoDebitoTarifas}, {52, toRetornoDebitoTarifas},
    {53, toRetornoDebitoTarifas}, {54, toRetornoDebitoTarifas}, {55, toRetornoDebitoTarifas},
    {56, toRetornoDebitoTarifas}, {99, toRetornoOutrasOcorrencias},
};

// Every type other than person or company is written as "03", and deTipoInscricao reads every code
// other than "01" and "02" as tiOutro.
QString tipoInscricao(TTipoInscricao tipo) {
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

TTipoInscricao deTipoInscricao(QStringView codigo) {
    if (codigo == u"01") return tiPessoaFisica;
    if (codigo == u"02") return tiPessoaJuridica;
    return tiOutro;
}

// The header's file data and the payee and bank the lines of a title share.
void valoresDoArquivo(const BancoCnab& banco, const TbqCobranca& c, ComposedValues& v) {
    // These values are set once per file and stay in place while the title values are replaced
    // around them. NumeroArquivo is used only by the return header; the remittance header has no
    // field for it.
    v.insert(QStringLiteral("CodigoBanco"), banco.codigo);
    v.insert(QStringLiteral("NomeBanco"), Dobrar(NomeDoBanco(banco.codigo)));
    v.insert(QStringLiteral("DataArquivo"), Data(c.DataArquivo, Anos::Dois));
    v.insert(QStringLiteral("NumeroArquivo"), QString::number(c.NumeroArquivo));
}

void conferirBanco(const BancoCnab& banco, const TbqTitulo& t) {
    if (CodigoBancoDoTitulo(t) != banco.codigo)
        throw Error(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco.codigo, banco.nome));
}

} // namespace

const RecordLayout& Trailer400() {
    // Positions count from 1 and include both ends, and the fields run on without a gap from 1 to
    // 400. The table is built on the first call and shared afterwards. It stands outside the itau
    // namespace because Caixa's 400-character files end with it too.
    static const RecordLayout r{QStringLiteral("trailer"), 400, false, {
        {1, 1, Lit("9")},
        {2, 394, Blanks()},
        {395, 400, LineNumber(), Numero},
    }};
    return r;
}

namespace itau {

const RecordLayout& CabecalhoRemessa() {
    // Agency, account and payee name come from the first title, so its values must be in place
    // before this record is written. DataArquivo has six positions and no rule, which is why the
    // dates are made with Anos::Dois.
    static const RecordLayout r{QStringLiteral("header"), 400, false, {
        {1, 11, Lit("01REMESSA01")},
        {12, 26, Lit("COBRANCA"), {padBlanks()}},
        {27, 30, Value("CodigoAgencia"), Numero},
        {31, 32, Lit("00")},
        {33, 37, Value("NumeroConta"), Numero},
        {38, 38, Value("DigitoConta"), Exato},
        {39, 46, Blanks()},
        {47, 76, Value("CedenteNome"), Texto},
        {77, 79, Value("CodigoBanco"), Numero},
        {80, 94, Value("NomeBanco"), Texto},
        {95, 100, Value("DataArquivo")},
        {101, 394, Blanks()},
        {395, 400, Lit("000001")},
    }};
    return r;
}

const RecordLayout& DetalheRemessa() {
    // Identifiers use Numero or Exato, so one too long for its field stops the file, while names
    // and addresses use Texto and are cut. NossoNumero has eight positions: "0000012345678" fits
    // because ValoresDoTitulo has already reduced it to "12345678". Codes, dates and the state
    // have no rule and must arrive at their exact width.
    static const RecordLayout r{QStringLiteral("detalhe"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Value("CedenteTipoInscricao")},
        {4, 17, Value("CedenteCPFCGC"), Numero},
        {18, 21, Value("CodigoAgencia"), Numero},
        {22, 23, Lit("00")},
        {24, 28, Value("NumeroConta"), Numero},
        {29, 29, Value("DigitoConta"), Exato},
        {30, 37, Blanks()},
        {38, 62, Value("SeuNumero"), Exato},
        {63, 70, Value("NossoNumero"), Numero},
        {71, 83, Zeros()},
        {84, 86, Value("Carteira"), Numero},
        {87, 107, Blanks()},
        {108, 108, Lit("I")},
        {109, 110, Value("CodigoOcorrencia")},
        {111, 120, Value("NumeroDocumento"), Exato},
        {121, 126, Value("DataVencimento")},
        {127, 139, Value("ValorDocumento"), Numero},
        {140, 142, Value("CodigoBanco"), Numero},
        {143, 147, Lit("00000")},
        {148, 149, Value("CodigoEspecie")},
        {150, 150, Value("AceiteDocumento")},
        {151, 156, Value("DataDocumento")},
        {157, 160, Blanks()},
        {161, 173, Value("ValorMoraJuros"), Numero},
        {174, 179, Value("DataDesconto")},
        {180, 192, Value("ValorDesconto"), Numero},
        {193, 205, Value("ValorIOF"), Numero},
        {206, 218, Value("ValorAbatimento"), Numero},
        {219, 220, Value("SacadoTipoInscricao")},
        {221, 234, Value("SacadoCPFCGC"), Numero},
        {235, 264, Value("SacadoNome"), Texto},
        {265, 274, Blanks()},
        {275, 314, Value("SacadoEndereco"), Texto},
        {315, 326, Value("SacadoBairro"), Texto},
        {327, 334, Value("SacadoCEP"), Exato},
        {335, 349, Value("SacadoCidade"), Texto},
        {350, 351, Value("SacadoEstado")},
        {352, 394, Blanks()},
        {395, 400, LineNumber(), Numero},
    }};
    return r;
}

const RecordLayout& CabecalhoRetorno() {
    // The opening literal is the same text LerRetornoItau tests for, and CodigoBanco at 77-79 is
    // what it reads with mid(76, 3); a change here must be repeated there.
    static const RecordLayout r{QStringLiteral("header"), 400, false, {
        {1, 19, Lit("02RETORNO01COBRANCA")},
        {20, 46, Blanks()},
        {47, 76, Value("CedenteNome"), Texto},
        {77, 79, Value("CodigoBanco"), Numero},
        {80, 94, Value("NomeBanco"), Texto},
        {95, 100, Value("DataArquivo")},
        {101, 108, Blanks()},
        {109, 113, Value("NumeroArquivo"), Numero},
        {114, 394, Blanks()},
        {395, 400, Lit("000001")},
    }};
    return r;
}

const RecordLayout& DetalheRetorno() {
    // GerarRetornoItau writes and LerRetornoItau reads through this one table, so a wrong position
    // would still survive a round trip between them. Carteira sits at 83-85 here, one position
    // earlier than in the remittance. The amounts and the credit date must keep the names
    // LerValoresRetorno400 asks for.
    static const RecordLayout r{QStringLiteral("detalhe"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Value("CedenteTipoInscricao")},
        {4, 17, Value("CedenteCPFCGC"), Numero},
        {18, 21, Value("CodigoAgencia"), Numero},
        {22, 23, Zeros()},
        {24, 28, Value("NumeroConta"), Numero},
        {29, 29, Value("DigitoConta"), Exato},
        {30, 37, Blanks()},
        {38, 62, Value("SeuNumero"), Exato},
        {63, 70, Value("NossoNumero"), Numero},
        {71, 82, Zeros()},
        {83, 85, Value("Carteira"), Numero},
        {86, 108, Blanks()},
        {109, 110, Value("CodigoOcorrencia")},
        {111, 152, Blanks()},
        {153, 165, Value("ValorDocumento"), Numero},
        {166, 173, Blanks()},
        {174, 175, Value("CodigoEspecie")},
        {176, 188, Value("ValorDespesaCobranca"), Numero},
        {189, 214, Blanks()},
        {215, 227, Value("ValorIOF"), Numero},
        {228, 240, Value("ValorAbatimento"), Numero},
        {241, 253, Value("ValorDesconto"), Numero},
        {254, 266, Zeros()},
        {267, 279, Value("ValorMoraJuros"), Numero},
        {280, 292, Value("ValorOutrosCreditos"), Numero},
        {293, 295, Blanks()},
        {296, 301, Value("DataCredito")},
        {302, 324, Blanks()},
        {325, 354, Value("SacadoNome"), Texto},
        {355, 394, Blanks()},
        {395, 400, LineNumber(), Numero},
    }};
    return r;
}

} // namespace itau

bool GerarRemessaItau(const BancoCnab& banco, TbqCobranca& cobranca, QStringList& remessa) {
    // Linhas numbers lines from the list's size, so leftovers from an earlier file would shift
    // every number.
    remessa.clear();
    const TbqTituloList& titulos = cobranca.Titulos();
    Linhas linhas(remessa);
    ComposedValues v;
    valoresDoArquivo(banco, cobranca, v);
    if (titulos.Count() > 0) {
        // Besides feeding the header, this already checks the first title's amounts, so a negative
        // one is refused before any line is written. The loop fills the same title again for its
        // detail.
        ValoresDoTitulo(titulos.Items(0), 0, Anos::Dois, v);
    }
    linhas.Escrever(itau::CabecalhoRemessa(), v);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbqTitulo& t = titulos.Items(i);
        // The bank is checked title by title after the header is written, so a refusal can leave
        // earlier lines in the list.
        conferirBanco(banco, t);
        const auto ocorrencia = CodigoDe<TTipoOcorrencia>(ocorrenciasRemessa, t.TipoOcorrencia);
        if (!ocorrencia)
            throw Error(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(t.NossoNumero, t.SeuNumero));
        ValoresDoTitulo(t, i, Anos::Dois, v);
        v.insert(QStringLiteral("CedenteTipoInscricao"), tipoInscricao(t.Cedente.TipoInscricao));
        v.insert(QStringLiteral("SacadoTipoInscricao"), tipoInscricao(t.Sacado.TipoInscricao));
        v.insert(QStringLiteral("CodigoOcorrencia"), DoisDigitos(*ocorrencia));
        // An unlisted document kind is sent as 99, unlike an unlisted occurrence, which stops the
        // file.
        v.insert(QStringLiteral("CodigoEspecie"),
                 DoisDigitos(CodigoDe<TEspecieDocumento>(especiesRemessa, t.EspecieDocumento).value_or(99)));
        linhas.Escrever(itau::DetalheRemessa(), v, t, i);
    }
    // The trailer takes only its line number: with three titles the header is 1, the details 2 to
    // 4 and the trailer 000005.
    linhas.Escrever(Trailer400(), v);
    return true;
}

void GerarRetornoItau(const BancoCnab& banco, const TbqCobranca& cobranca, QStringList& retorno) {
    retorno.clear();
    const TbqTituloList& titulos = cobranca.Titulos();
    Linhas linhas(retorno);
    ComposedValues v;
    valoresDoArquivo(banco, cobranca, v);
    if (titulos.Count() > 0) ValoresDoTitulo(titulos.Items(0), 0, Anos::Dois, v);
    linhas.Escrever(itau::CabecalhoRetorno(), v);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbqTitulo& t = titulos.Items(i);
        ValoresDoTitulo(t, i, Anos::Dois, v);
        v.insert(QStringLiteral("CedenteTipoInscricao"), tipoInscricao(t.Cedente.TipoInscricao));
        // Any occurrence is accepted here: one without a return code, such as a remittance
        // occurrence, is written as 99, which reads back as toRetornoOutrasOcorrencias.
        v.insert(QStringLiteral("CodigoOcorrencia"),
                 DoisDigitos(CodigoDe<TTipoOcorrencia>(ocorrenciasRetorno, t.TipoOcorrencia).value_or(99)));
        const auto especie = CodigoDe<TEspecieDocumento>(especiesRetorno, t.EspecieDocumento);
        // Two blanks stand for a kind the table lacks; the reader turns them into edOutros.
        v.insert(QStringLiteral("CodigoEspecie"), especie ? DoisDigitos(*especie) : QStringLiteral("  "));
        linhas.Escrever(itau::DetalheRetorno(), v, t, i);
    }
    linhas.Escrever(Trailer400(), v);
}

bool LerRetornoItau(const BancoCnab& banco, TbqCobranca& cobranca, const LinhasRetorno& retorno) {
    TbqTituloList& titulos = cobranca.Titulos();
    // The titles go before any check, so a refused return does not leave the previous batch's
    // titles behind.
    titulos.Clear();
    if (retorno.isEmpty()) throw Error(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString& cabecalho = retorno.first();
    if (!cabecalho.startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw Error(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // Index 76 is position 77. A header too short to reach it yields a different text and is
    // refused here as well.
    if (cabecalho.mid(76, 3) != banco.codigo)
        throw Error(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(banco.codigo, banco.nome));
    // Lengths are checked after the header's identity, so a file of another kind is named as such
    // and not reported for its line length.
    ConferirTamanhos(retorno, 400);

    RecordReader header(itau::CabecalhoRetorno());
    header.Read(cabecalho, 1);
    const QString nomeCedente = header.Text("CedenteNome");
    cobranca.DataArquivo = DeData(header.Date("DataArquivo", DateOrder::DayMonthYear2));
    cobranca.NumeroArquivo = int(header.Integer("NumeroArquivo"));

    // One title object serves all the details. Nothing carries over from one to the next because
    // the loop assigns each field it uses without condition; a field set only in some cases would
    // keep the previous line's value.
    TbqTitulo t;
    RecordReader d(itau::DetalheRetorno());
    for (const int i : DetalhesRetorno400(retorno, cobranca.Avisos)) {
        const QString& linha = retorno[i];
        d.Read(linha, i + 1);
        t.Cedente.TipoInscricao = deTipoInscricao(d.Raw("CedenteTipoInscricao"));
        t.Cedente.NumeroCPFCGC = d.Raw("CedenteCPFCGC").toString();
        TbqContaBancaria& conta = t.Cedente.ContaBancaria;
        // The detail has no bank code or payee name, so both come from what the header gave.
        conta.Banco.SetCodigo(banco.codigo);
        conta.CodigoAgencia = d.Raw("CodigoAgencia").toString();
        conta.NumeroConta = d.Raw("NumeroConta").toString();
        conta.DigitoConta = d.Raw("DigitoConta").toString();
        // The layout has no separate payee code either; the account number and its digit, just
        // read, take its place.
        t.Cedente.CodigoCedente = conta.NumeroConta;
        t.Cedente.DigitoCodigoCedente = conta.DigitoConta;
        t.Cedente.Nome = nomeCedente;
        t.SeuNumero = d.Raw("SeuNumero").toString();
        t.NossoNumero = d.Raw("NossoNumero").toString();
        t.Carteira = d.Raw("Carteira").toString();
        t.TipoOcorrencia = MembroDe<TTipoOcorrencia>(ocorrenciasRetorno, int(d.Integer("CodigoOcorrencia")),
                                                     toRetornoOutrasOcorrencias);
        const QString especie = d.Text("CodigoEspecie");
        // Text that is not a number, such as blanks, and a number missing from the table, such as
        // 99, both end as edOutros.
        bool numero = false;
        const int codigoEspecie = especie.toInt(&numero);
        t.EspecieDocumento = numero ? MembroDe<TEspecieDocumento>(especiesRetorno, codigoEspecie, edOutros) : edOutros;
        LerValoresRetorno400(d, t);
        t.Sacado.Nome = d.Raw("SacadoNome").toString();
        t.Sacado.TipoInscricao = tiOutro;
        // Titles are handed over as they are read, so an error on a later line comes after the
        // earlier ones were passed on.
        cobranca.TituloLido(t);
    }
    return true;
}

} // namespace praxo::boleto::cnab

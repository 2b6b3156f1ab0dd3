// The boleto model: bank code, defaults, copying and the title list.
#include "boleto/engine/model/TbqCobranca.h"
#include "boleto/engine/model/TbqTitulo.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo::boleto;

namespace {

TEST(TbqBanco, CodigoComTresCaracteresOuVazio) {
    struct {
        const char* escrito;
        const char* guardado;
    } casos[] = {{"1", "001"},     {"0", ""},      {"00", ""},       {"000", ""},
                 {"12345", "345"}, {"abc", "ABC"}, {" 341 ", "341"}, {"", ""}};
    for (const auto& c : casos) {
        TbqBanco banco;
        banco.SetCodigo("999");
        banco.SetCodigo(QString::fromLatin1(c.escrito));
        EXPECT_EQ(banco.Codigo(), c.guardado) << c.escrito;
    }
}

TEST(TbqBanco, DigitoDoCodigo) {
    TbqBanco banco;
    EXPECT_EQ(banco.Digito(), "");
    for (const auto& [codigo, digito] : {std::pair{"001", "9"}, {"237", "2"}, {"341", "7"}, {"104", "0"}}) {
        banco.SetCodigo(codigo);
        EXPECT_EQ(banco.Digito(), digito) << codigo;
    }
}

TEST(TbqTitulo, ValoresIniciais) {
    const TbqTitulo t;
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(int(t.EspecieDocumento), 27);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
    EXPECT_TRUE(t.DataVencimento.IsNull());
    EXPECT_TRUE(t.ValorDocumento.IsZero());
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.Codigo().isEmpty());
}

TEST(Enumeracoes, OrdinaisENomes) {
    EXPECT_EQ(int(toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(EnumMemberNames<TTipoOcorrencia>().size(), 71u);
    EXPECT_EQ(EnumMemberNames<TEspecieDocumento>().size(), 31u);
    EXPECT_EQ(EnumName(toRetornoDebitoTarifas), "toRetornoDebitoTarifas");
    EXPECT_EQ(EnumFromName<TEspecieDocumento>("edDuplicataMercantialIndicacao"), edDuplicataMercantialIndicacao);
    EXPECT_FALSE(EnumFromName<TEspecieDocumento>("edDuplicataMercantilIndicacao").has_value());
    EXPECT_EQ(EnumFromName<TLayoutArquivo>("laOutro"), laOutro);
    EXPECT_EQ(EnumFromName<TTipoMovimento>("tmRetornoTeste"), tmRetornoTeste);
}

TbqTitulo tituloCompleto() {
    TbqTitulo t;
    t.NossoNumero = "123";
    t.DataJuliana = "1304";
    t.ChaveASBACE = "chave";
    t.ValorDocumento = Currency::Parse("10.5");
    t.DataVencimento = TDateTime::FromDate(QDate(2024, 5, 10));
    t.Instrucoes = QStringList{"linha 1", "linha 2"};
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Cedente.Nome = "Beneficiária";
    t.Cedente.IdentificacaoEmpresa = "ident";
    t.Cedente.CodigoEmpresaBanco = "empresa";
    t.Cedente.CodigoCedente = "777";
    t.Cedente.Cedente7posicoes = true;
    t.Cedente.Endereco.CEP = "01310100";
    auto& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo("237");
    conta.CodigoAgencia = "1234";
    conta.BancoCorrespondente = "422";
    conta.CIP = "130";
    conta.ImprimirDigitoBoleto = 1;
    conta.NossoNumeroRegraPadrao = 1;
    conta.BoletoResponsabilidade = "S";
    t.Sacado.Nome = "Pagador";
    t.SacadoAvalista.NumeroCPFCGC = "12345678000195";
    return t;
}

TEST(TbqTitulo, AssignCopiaMenosOQueFicaComODestino) {
    const TbqTitulo origem = tituloCompleto();
    TbqTitulo destino;
    destino.DataJuliana = "0101";
    destino.Cedente.IdentificacaoEmpresa = "fica";
    destino.Cedente.ContaBancaria.CIP = "fica";
    destino.Assign(origem);

    EXPECT_EQ(destino.NossoNumero, "123");
    EXPECT_EQ(destino.ValorDocumento, origem.ValorDocumento);
    EXPECT_EQ(destino.DataVencimento, origem.DataVencimento);
    EXPECT_EQ(destino.Instrucoes, origem.Instrucoes);
    EXPECT_EQ(destino.GeraObsevacaoPadraoVariaveis, 1);
    EXPECT_EQ(destino.Cedente.Nome, QStringLiteral("Beneficiária"));
    EXPECT_EQ(destino.Cedente.CodigoCedente, "777");
    EXPECT_TRUE(destino.Cedente.Cedente7posicoes);
    EXPECT_EQ(destino.Cedente.Endereco.CEP, "01310100");
    EXPECT_EQ(destino.Cedente.ContaBancaria.Banco.Codigo(), "237");
    EXPECT_EQ(destino.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(destino.Sacado.Nome, "Pagador");
    EXPECT_EQ(destino.SacadoAvalista.NumeroCPFCGC, "12345678000195");

    // Left as the destination had them.
    EXPECT_EQ(destino.DataJuliana, "0101");
    EXPECT_TRUE(destino.ChaveASBACE.isEmpty());
    EXPECT_EQ(destino.Cedente.IdentificacaoEmpresa, "fica");
    EXPECT_TRUE(destino.Cedente.CodigoEmpresaBanco.isEmpty());
    const auto& conta = destino.Cedente.ContaBancaria;
    EXPECT_TRUE(conta.BancoCorrespondente.isEmpty());
    EXPECT_EQ(conta.CIP, "fica");
    EXPECT_EQ(conta.ImprimirDigitoBoleto, 0);
    EXPECT_EQ(conta.NossoNumeroRegraPadrao, 0);
    EXPECT_TRUE(conta.BoletoResponsabilidade.isEmpty());
}

TEST(TbqTitulo, InstrucoesSaoCopiadas) {
    QStringList doChamador{"a"};
    TbqTitulo t;
    t.Instrucoes = doChamador;
    t.Instrucoes << "b";
    EXPECT_EQ(doChamador, QStringList{"a"});
}

TEST(TbqTituloList, AddCopiaEInsertAssume) {
    TbqCobranca cobranca;
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
    TbqTituloList& lista = cobranca.Titulos();

    TbqTitulo meu = tituloCompleto();
    EXPECT_EQ(lista.Add(meu), 0);
    meu.NossoNumero = "mudou";
    EXPECT_EQ(lista.Items(0).NossoNumero, "123");
    EXPECT_TRUE(lista.Items(0).DataJuliana.isEmpty());

    auto proprio = std::make_unique<TbqTitulo>();
    TbqTitulo* endereco = proprio.get();
    lista.Insert(0, std::move(proprio));
    EXPECT_EQ(lista.IndexOf(endereco), 0);
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.IndexOf(&meu), -1);
    EXPECT_EQ(lista.Remove(endereco), 0);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_THROW(lista.Items(1), praxo::Error);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

TEST(TbqTituloList, ClearKeepsItsMemoryForTheNextFile) {
    TbqTituloList lista;
    TbqTitulo t = tituloCompleto();
    auto encher = [&](int n, const char* prefixo) {
        for (int i = 0; i < n; ++i) {
            t.NossoNumero = QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(i);
            lista.Add(t);
        }
    };
    encher(100, "a");
    std::vector<const TbqTitulo*> antes;
    for (int i = 0; i < lista.Count(); ++i)
        antes.push_back(&lista.Items(i));
    lista.Clear();
    // A longer file after a shorter one: the kept blocks first, then new ones.
    encher(300, "b");
    ASSERT_EQ(lista.Count(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(lista.Items(i).NossoNumero, QStringLiteral("b%1").arg(i));
    EXPECT_EQ(&lista.Items(0), antes.front());
    EXPECT_EQ(&lista.Items(99), antes.back());
    // A title taken out leaves its slot to the next one added.
    const TbqTitulo* meio = &lista.Items(150);
    EXPECT_EQ(lista.Remove(meio), 150);
    lista.Add(t);
    EXPECT_EQ(&lista.Items(299), meio);
    EXPECT_EQ(lista.Items(299).NossoNumero, "b299");
}

} // namespace

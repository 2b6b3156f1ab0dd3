#!/usr/bin/env python3
"""Builds the payment golden files by hand, field by field, from the layouts' tables and
the values of tests/payments/GoldenTest.cpp. Run it only when a layout changes on purpose;
the tests never write these files. Windows-1252, CR LF after every line."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

def Z(v, w): return str(v).rjust(w, '0')
def B(v, w): return str(v).ljust(w, ' ')
def S(n): return ' ' * n

def line(fields, width):
    text = ''.join(fields)
    assert len(text) == width, (len(text), text)
    return text

def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as f:
        for l in lines:
            f.write(l.encode('cp1252') + b'\r\n')

TODAY_DMY, TODAY_YMD, NOW = '18122026', '20261218', '102030'
PAY = '21122026'
RAZAO30 = B('PRAXO DEMONSTRACAO LTDA', 30)

# ---------------------------------------------------------------- CNAB 240, Banco do Brasil
def cnab_files(brasil):
    bank = '001' if brasil else '041'
    digit2 = 'X' if brasil else ' '
    digit1 = '5' if brasil else '1'
    def company(agreement):
        return ['2', '47381629000192', agreement, '00123', '4', '000000060002', digit1, digit2, RAZAO30]
    agreement_file = '0001234560126' + S(7) if brasil else B('000123456', 20)
    agreement_batch = '0001234560126' + S(7) if brasil else '000123456' + S(11)
    out = []
    if brasil:
        out.append(line([bank, '0000', '0', S(9)] + company(agreement_file) +
                        [B('BANCO DO BRASIL', 30), S(10), '1', TODAY_DMY, NOW, '000102', '030', '00000', S(54), '000', S(12)], 240))
    else:
        out.append(line([bank, '0000', '0', S(9)] + company(agreement_file) +
                        ['BANCO DO ESTADO DO RIO GRANDE ', S(10), '1', TODAY_DMY, NOW, '000102', '089', '01600', S(20), S(20), S(29)], 240))

    def batch_header(lote, fin, mod, version, form):
        tail = [S(18)] if brasil else [B(form, 2), S(16)]
        return line([bank, Z(lote, 4), '1', 'C', fin, mod, '020' if brasil else version, ' '] + company(agreement_batch) +
                    [S(40), B('AVENIDA PAULISTA 1000', 30), S(20), B('SAO PAULO', 20), '01310', '100', 'SP'] + tail, 240)

    def prefix(lote, seq):
        return [bank, Z(lote, 4), '3', Z(seq, 5)]

    def batch_trailer(lote, count, total, boleto):
        rest = ['000000', S(165), S(10)] if (boleto or not brasil) else [S(181)]
        return line([bank, Z(lote, 4), '5', S(9), Z(count, 6), Z(total, 18), Z(0, 18)] + rest, 240)

    def ref(item):  # the company's reference of an item
        return B(item, 20) if brasil else B('D' + item, 20)

    # Batch 1: a credit (A, B).
    out.append(batch_header(1, '20', '01', '089', '01'))
    a_tail = [S(52), '0', S(10)] if brasil else [S(40), '01', '00020', S(2), S(3), '0', S(10)]
    out.append(line(prefix(1, 1) + ['A', '0', '00', '700' if brasil else '018', '341', '04321', '0', '000000098765', '4', ' ',
                                    B('PAPELARIA CONCEICAO LTDA', 30), ref('62001'), PAY, 'BRL', Z(0, 15), Z(100000, 15),
                                    S(20), Z(0, 8), Z(0, 15)] + a_tail, 240))
    b_tail = [Z(0, 15), S(30)] if brasil else [Z(0, 15), S(15), '0', Z(0, 6), S(8)]
    out.append(line(prefix(1, 2) + ['B', S(3), '2', '11222333000181', B('RUA DAS FLORES, 120', 30), S(20), B('CENTRO', 15),
                                    B('CAMPINAS', 20), '13010', '050', 'SP', '21122026', Z(100000, 15), Z(0, 15), Z(0, 15),
                                    Z(0, 15)] + b_tail, 240))
    out.append(batch_trailer(1, 4, 100000, False))

    # Batch 2: an FGTS payment (O, W).
    out.append(batch_header(2, '22', '11', '012', ''))
    barcode = '85810000008450000050112345678901234567890123'
    out.append(line(prefix(2, 1) + ['O', '0', '00', barcode, B('RECEITA FEDERAL', 30), '21122026', PAY, Z(84500, 15),
                                    ref('62004'), S(20), S(78)], 240))
    out.append(line(prefix(2, 2) + ['W', '1', '1', S(160), '01', B('0181', 6), '01', '47381629000192', '1234567890123456',
                                    '123456789', '12', S(13)], 240))
    out.append(batch_trailer(2, 4, 84500, False))

    # Batch 3: a DARF (N).
    out.append(batch_header(3, '22', '16', '012', ''))
    receita = '005952' if brasil else B('5952', 6)
    out.append(line(prefix(3, 1) + ['N', '0', '00', ref('62003'), S(20), RAZAO30, PAY, Z(123456, 15),
                                    receita, '01', '47381629000192', '16', '30112026', '12345678901234567',
                                    Z(123456, 15), Z(1000, 15), Z(0, 15), '21122026', S(18), S(10)], 240))
    out.append(batch_trailer(3, 3, 123456, False))

    # Batch 4: a boleto (J, J-52).
    out.append(batch_header(4, '98', '31', '040', ''))
    code = '341' + '9' + '5' + '9876' + '0000078040' + '1091234567890123456789012'
    nosso = B('000000000000123', 20) if brasil else S(20)
    out.append(line(prefix(4, 1) + ['J', '0', '00', code, B('PAPELARIA CONCEICAO LTDA', 30), '21122026', Z(78040, 15),
                                    Z(0, 15), Z(0, 15), PAY, Z(78040, 15), Z(0, 15), ref('62002'), nosso, '09', S(16)], 240))
    out.append(line(prefix(4, 2) + ['J', ' ', '00', '52', '2', '047381629000192', B('PRAXO DEMONSTRACAO LTDA', 40),
                                    '2', '011222333000181', B('PAPELARIA CONCEICAO LTDA', 40), '2', Z(0, 15), S(40), S(53)], 240))
    out.append(batch_trailer(4, 4, 78040, True))

    out.append(line([bank, '9999', '9', S(9), '000004', Z(len(out) + 1, 6), '000000', S(205)], 240))
    return out

# ---------------------------------------------------------------- PAGFOR
def pagfor():
    out = [line(['0', '00123456', '2', '047381629000192', B('PRAXO DEMONSTRACAO LTDA', 40), '20', '1', '00102', '00000',
                 TODAY_YMD, NOW, S(13), '0', S(388), '000001'], 500)]

    def detail(kind, inscricao, name, bank, agency_block, ref, fator, doc, paid, tipo_doc, numero_doc, mod, complement,
               title, tipo_conta, seq):
        return line(['1', kind, inscricao, B(name, 30), S(40), '00000000', bank, agency_block, B(ref, 16), '000',
                     '000000000000', S(15), '20261221', '20261201' if ref[0] == 'D' else '00000000', '00000000', '0',
                     fator, doc, Z(paid, 15), Z(0, 15), Z(0, 15), tipo_doc, numero_doc, S(2), mod, '20261221', S(3), '01',
                     S(10), '0', '00', S(4), S(78), complement, '00', B(title, 35), S(22), '00000', ' ', tipo_conta,
                     '0000000', S(8), Z(seq, 6)], 500)

    out.append(detail('2', '011222333000181', 'PAPELARIA CONCEICAO LTDA', '237', '04321' + '0' + '0000000098765' + '4 ',
                      'D62001', '0000', Z(100000, 10), 100000, '01', '0000005501', '01', S(40), '5501', '1', 2))
    out.append(detail('2', '011222333000181', 'PAPELARIA CONCEICAO LTDA', '341', '00000' + ' ' + '0000000000000' + '  ',
                      'D62002', '9876', Z(78040, 10), 78040, '04', '0000000000', '31',
                      '1091234567890123456789012' + '5' + '9' + S(13), '5502', '0', 3))
    out.append(detail('1', '529982247000025', 'JOSE DA SILVA', '341', '04321' + '0' + '0000000098765' + '4 ',
                      'T62003', '0000', Z(0, 10), 32000, '01', '0000000000', '03',
                      'C' + '000000' + '20' + '01' + S(29), 'TED/1', '0', 4))
    out.append(line(['9', '000005', Z(210040, 17), S(470), '000005'], 500))
    return out

# ---------------------------------------------------------------- Itaú CNAB 240
NAME30 = B('PAPELARIA CONCEICAO LTDA', 30)
ADDRESS = [B('RUA DAS FLORES, 120', 30), S(20), B('CENTRO', 15), B('CAMPINAS', 20), '13010050', 'SP']

def itau():
    company = ['2', '47381629000192', S(20), '00123', ' ', '000000060002', ' ', '5', RAZAO30]
    out = [line(['341', '0000', '0', S(6), '080'] + company +
                [B('BANCO ITAU SA', 30), S(10), '1', TODAY_DMY, NOW, '000000000', '00000', S(69)], 240)]

    def header(lote, mod):
        return line(['341', Z(lote, 4), '1', 'C', '20', mod, '040', ' '] + company +
                    [S(40), B('AVENIDA PAULISTA 1000', 30), '00000', S(15), B('SAO PAULO', 20), '01310', '100', 'SP',
                     S(18)], 240)

    def p(lote, seq): return ['341', Z(lote, 4), '3', Z(seq, 5)]

    def trailer(lote, count, rest):
        return line(['341', Z(lote, 4), '5', S(9), Z(count, 6)] + rest + [S(10)], 240)

    def seg_a(lote, seq, camara, account, item, ispb, cents):
        return line(p(lote, seq) + ['A', '000', camara] + account +
                    [NAME30, B(item, 20), PAY, '009', ispb, Z(cents, 15), S(20), '00000000', Z(0, 15), S(20), '000000',
                     '11222333000181', S(12), '0', S(10)], 240)

    itau_account = ['341', '0', '4321', ' ', '0000000', '98765', ' ', '4']

    # 1: credit to an Itaú account.
    out.append(header(1, '01'))
    out.append(seg_a(1, 1, '000', itau_account, '62001', Z(0, 15), 100000))
    out.append(line(p(1, 2) + ['B', S(3), '2', '11222333000181'] + ADDRESS + [B('VENDAS@CONCEICAO.COM', 100), S(13)], 240))
    out.append(trailer(1, 4, [Z(100000, 18), Z(0, 18), S(171)]))

    # 2: a bill by its typeable line.
    out.append(header(2, '13'))
    out.append(line(p(2, 1) + ['O', '000', '846700000017435900240209024050002435842210108119',
                               B('CONCESSIONÁRIA DE ÁGUA', 30), '21122026', 'REA', Z(17435, 15), Z(17435, 15), PAY,
                               Z(0, 15), S(15), B('62002', 20), S(46)], 240))
    out.append(trailer(2, 3, [Z(17435, 18), Z(17435, 15), S(174)]))

    tax_b = lambda lote, tail: line(p(lote, 2) + ['B', S(18)] + ADDRESS + tail + [S(74)], 240)
    # 3: a DARF.
    out.append(header(3, '16'))
    out.append(line(p(3, 1) + ['N', '000', '02', '5952', '2', '47381629000192', '30112026', '12345678901234567',
                               Z(123456, 14), Z(0, 14), Z(0, 14), Z(123456, 14), '21122026', PAY, S(30), RAZAO30,
                               B('62003', 20), S(25)], 240))
    out.append(tax_b(3, [S(39)]))
    out.append(trailer(3, 4, [Z(123456, 14), Z(0, 14), Z(0, 14), Z(123456, 14), S(151)]))

    # 4: a GARE with an expense: value 495.00, the expense and the fees in its B.
    out.append(header(4, '22'))
    out.append(line(p(4, 1) + ['N', '000', '05', '0462', '2', '47381629000192', '110042490114', Z(0, 13), '122026',
                               Z(0, 13), Z(50000, 14), Z(0, 14), Z(0, 14), Z(49500, 14), '21122026', PAY, S(11), RAZAO30,
                               B('62004', 20), S(25)], 240))
    out.append(tax_b(4, [B('1133334444', 11), Z(500, 14), Z(250, 14)]))
    out.append(trailer(4, 4, [Z(49500, 14), Z(0, 14), Z(500, 14), Z(49500, 14), S(151)]))

    # 5: a boleto with an expense: 770.40 as its value.
    out.append(header(5, '31'))
    out.append(line(p(5, 1) + ['J', '000', '237', '9', '5', '9876', Z(78040, 10), '1091234567890123456789012', NAME30,
                               '21122026', Z(77040, 15), Z(0, 15), Z(0, 15), PAY, Z(77040, 15), Z(0, 15), B('62005', 20),
                               S(38)], 240))
    out.append(line(p(5, 2) + ['J', '000', '52', '2', '047381629000192', B('PRAXO DEMONSTRACAO LTDA', 40), '2',
                               '011222333000181', B('PAPELARIA CONCEICAO LTDA', 40), '2', Z(0, 15), S(40), S(53)], 240))
    out.append(trailer(5, 4, [Z(77040, 18), Z(0, 18), S(171)]))

    # 6: a PIX transfer: no account, the ISPB, the key kind and the key.
    out.append(header(6, '45'))
    out.append(seg_a(6, 1, '009', [S(23)], '62006', '60746948' + '04' + '00000', 25050))
    out.append(line(p(6, 2) + ['B', '03 ', '2', '11222333000181'] + ADDRESS + [B('PIX@FORNECEDOR.COM.BR', 100), S(13)], 240))
    out.append(trailer(6, 4, [Z(25050, 18), Z(0, 18), S(171)]))

    # 7: a PIX QR code: A, B, J of zeros, J-52 with the code and the key.
    qr = '00020126360014BR.GOV.BCB.PIX0114+5511999998888520400005303986540510.005802BR'
    out.append(header(7, '47'))
    out.append(seg_a(7, 1, '000', itau_account, '62007', '60701190' + '04' + '00000', 1000))
    out.append(line(p(7, 2) + ['B', S(3), '2', '11222333000181'] + ADDRESS + [S(100), S(13)], 240))
    out.append(line(p(7, 3) + ['J', '000', Z(0, 44), NAME30, '21122026', Z(1000, 15), Z(0, 15), Z(0, 15), PAY,
                               Z(1000, 15), Z(0, 15), B('62007', 20), S(38)], 240))
    out.append(line(p(7, 4) + ['J', '000', '52', '2', Z(0, 15), S(40), '2', '011222333000181',
                               B('PAPELARIA CONCEICAO LTDA', 40), B(qr, 77), B('+5511999998888', 32)], 240))
    out.append(trailer(7, 6, [Z(1000, 18), Z(0, 18), S(171)]))

    out.append(line(['341', '9999', '9', S(9), Z(7, 6), Z(len(out) + 1, 6), S(211)], 240))
    return out

# ---------------------------------------------------------------- HSBC CNAB 240
def hsbc():
    company = ['2', '47381629000192', '123456', S(14), '00123', ' ', '000000600025', 'X', ' ', RAZAO30]
    out = [line(['399', '0000', '0', S(9)] + company + [B('HSBC BANK BRASIL S.A.', 30), S(10), '1', TODAY_DMY, NOW,
                                                       '000102', '020', '01600', 'CPG', 'Y2K', S(63)], 240)]

    def header(lote, service, mod):
        return line(['399', Z(lote, 4), '1', 'C', service, mod, '020', ' '] + company +
                    [S(40), B('AVENIDA PAULISTA 1000', 30), S(20), B('SAO PAULO', 20), '01310', '100', 'SP', 'N', S(17)], 240)

    def p(lote, seq): return ['399', Z(lote, 4), '3', Z(seq, 5)]

    def seg_a(lote, bank, agency, account, digit, item, cents):
        return line(p(lote, 1) + ['A', '0', '00', '018', bank, agency, ' ', account, digit, ' ', NAME30, B(item, 16), S(4),
                                  '21122026', 'R$ ', S(17), Z(cents, 13), 'N', S(94), '0', S(10)], 240)

    seg_b = lambda lote: line(p(lote, 1) + ['B', S(3), '2', '11222333000181', B('RUA DAS FLORES, 120', 30), S(20),
                                            B('CENTRO', 15), B('CAMPINAS', 20), '13010', '050', 'SP', S(113)], 240)

    # 1: a credit at HSBC net of its expense; the account's digit split by the query.
    out.append(header(1, '20', '01'))
    out.append(seg_a(1, '399', '04321', '000000987656', '4', '62001', 99000))
    out.append(seg_b(1))
    out.append(line(['399', '0001', '5', S(9), Z(4, 6), S(3), Z(99000, 15), S(199)], 240))

    # 2: a boleto with a rebate and an expense: only the rebate shows.
    out.append(header(2, '01', '31'))
    out.append(line(p(2, 1) + ['J', '0', '00', '237', '9', '5', '9876', Z(78040, 10), '1091234567890123456789012', NAME30,
                               '21122026', S(2), Z(79540, 13), S(2), Z(2000, 13), S(2), Z(0, 13), PAY, S(2), Z(78040, 13),
                               S(2), Z(0, 13), B('62003', 20), S(22), 'N', S(15)], 240))
    # The batch totals what segment J pays (155-167).
    out.append(line(['399', '0002', '5', S(9), Z(3, 6), S(3), Z(78040, 15), ' ', Z(0, 15), S(183)], 240))

    # 3: an INSS payment: A, B and D under one record number.
    out.append(header(3, '20', '34'))
    out.append(seg_a(3, '341', '00000', Z(0, 12), '0', '62002', 30000))
    out.append(seg_b(3))
    out.append(line(p(3, 1) + ['D', S(25), '11222333000181', '2100', '122026', Z(30000, 15), Z(0, 15), Z(0, 15), S(132)], 240))
    out.append(line(['399', '0003', '5', S(9), Z(5, 6), S(3), Z(30000, 15), S(199)], 240))

    out.append(line(['399', '9999', '9', S(9), Z(3, 6), Z(len(out) + 1, 6), S(211)], 240))
    return out

# ---------------------------------------------------------------- Safra
def safra():
    out = [line(['0', '1', 'REMESSA', '11', 'PAGTOS FORNECED', '00123456', 'S', S(2), '0000123', S(2), RAZAO30, '422',
                 'BANCO SAFRA S.A', '181226', S(287), 'S', '000102', '000001'], 400)]

    def detail(item, tax, tipo_doc, numero, pessoa, forma, title, cents, mod, shape, seq):
        return line(['1', '02', '47381629000192', '00123456', S(3), '0000123', S(2), 'D', Z(item, 24), tax, B(tipo_doc, 3),
                     B(numero, 10), '1', S(16), pessoa, 'C', forma, Z(title, 10), '211226', Z(cents, 13), B(mod, 3)] +
                    shape + [Z(seq, 6)], 400)

    money = lambda paid: ['211226', Z(paid, 13), 'R$  ']
    out.append(detail('62001', '11222333000181', '01', '5501', '2', '03', '60201', 100000, 'TED',
                      ['341', '0004321', '000', '0000098765', S(20), '0000123', S(16), '60701190', S(31), Z(0, 16), NAME30,
                       S(54), Z(0, 13)] + money(100000) + [S(8), '0', S(2)], 2))
    # The boleto's document value: 780.40 − 10.00 + 5.00.
    out.append(detail('62002', '11222333000181', '01', '5502', ' ', '00', '60202', 77540, 'COB',
                      ['237', '0000000', '000', Z(0, 10), S(20), '0000123', Z(12345, 16), S(39), '237', Z(500, 13), NAME30,
                       S(10), '23791987600000780401091234567890123456789012', Z(1000, 13)] + money(78040) + [S(11)], 3))
    out.append(detail('62003', '00052998224725', '01', '5503', ' ', '00', '60203', 32000, 'CHQ',
                      ['000', '0000000', '000', Z(0, 10), S(20), '0000000', S(55), Z(0, 16), B('JOSE DA SILVA', 30), S(54),
                       Z(0, 13)] + money(32000) + [S(11)], 4))
    out.append(line(['9', S(123), Z(210040, 15), S(109), Z(500, 15), S(82), Z(1000, 15), S(4), Z(210040, 15), S(15),
                     Z(5, 6)], 400))
    return out

# ---------------------------------------------------------------- Citibank
def citibank():
    def pay(item, seq, cents, name, block, account745, branch, typeable):
        return line(['PAY', '076', '0000060002', '261221', '018', Z(item, 15), Z(seq, 8), '11222333000181', 'BRL', S(10),
                     Z(cents, 15), '000000', S(60), '000000', '01', '01', B(name, 80), B('RUA DAS FLORES, 120', 30),
                     B('CAMPINAS', 15), 'SP', '13010050', Z(0, 11)] + block +
                    [' ', '01', S(47), Z(0, 45), account745, Z(branch, 3), Z(typeable, 50), S(102)], 600)

    other = ['341', '4321', S(4), Z(98765, 15)]
    out = [pay('62001', 2, 99400, 'PAPELARIA CONCEICAO LTDA', other, Z(0, 10) + '00', '', ''),
           pay('62002', 3, 20000, 'PAPELARIA CONCEICAO LTDA', ['000', '0000', S(4), Z(0, 15)], Z(98765, 10) + '01', '12',
               ''),
           pay('62003', 4, 5000, 'PAPELARIA CONCEICAO LTDA', other, Z(0, 10) + '00', '7', '23790123456')]
    # The TRL totals what the PAY records pay.
    out.append(line(['TRL', Z(3, 15), Z(124400, 15), Z(0, 15), Z(3, 15), S(37)], 100))
    return out

# ---------------------------------------------------------------- Bradesco CNAB 240
def bradesco240():
    company = ['2', '47381629000192']
    account = ['00123', '4', '000000060002', '5', 'X', RAZAO30]
    out = [line(['237', '0000', '0', S(9)] + company + [B('000123456', 20)] + account +
                [B('BANCO BRADESCO', 30), S(10), '1', TODAY_DMY, NOW, '000102', '089', '01600', S(20), S(49)], 240)]

    def header(lote, mod, version):
        return line(['237', Z(lote, 4), '1', 'C', '20', mod, version, ' '] + company + [B('000123456', 20)] + account +
                    [S(40), B('AVENIDA PAULISTA 1000', 30), S(20), B('SAO PAULO', 20), '01310', '100', 'SP', '01', S(16)], 240)

    def p(lote, seq): return ['237', Z(lote, 4), '3', Z(seq, 5)]

    def trailer(lote, count, total):
        return line(['237', Z(lote, 4), '5', S(9), Z(count, 6), Z(total, 18), Z(0, 18), '000000', S(165), S(10)], 240)

    def seg_a(lote, camara, item, cents, doc, ted, kind, pix=None):
        bank = [S(23)] if pix else ['341', '04321', '0', '000000098765', '4', ' ']
        return line(p(lote, 1) + ['A', '0', '00', camara] + bank +
                    [NAME30, B(item, 20), PAY, 'BRL', Z(0, 15), Z(cents, 15), S(20), Z(0, 8), Z(0, 15), B(pix or '', 40),
                     doc, ted, kind, S(3), '0', S(10)], 240)

    def seg_b(lote, cents):
        return line(p(lote, 2) + ['B', S(3), '2', '11222333000181', B('RUA DAS FLORES, 120', 30), S(20), B('CENTRO', 15),
                                  B('CAMPINAS', 20), '13010', '050', 'SP', '21122026', Z(cents, 15), Z(0, 15), Z(0, 15),
                                  Z(0, 15), Z(0, 15), S(15), '0', S(14)], 240)

    def seg_n(lote, item, cents, revenue, block):
        return line(p(lote, 1) + ['N', '0', '00', B(item, 20), S(20), RAZAO30, PAY, Z(cents, 15), B(revenue, 6), '01',
                                  '47381629000192'] + block + [S(10)], 240)

    # 1: a credit to an account at another bank.
    out.append(header(1, '01', '045'))
    out.append(seg_a(1, '000', 'D62001', 100000, S(2), S(5), S(2)))
    out.append(seg_b(1, 100000))
    out.append(trailer(1, 4, 100000))
    # 2: a DARF Simples: 450.00 over 10,000.00 of revenue is 4.50 per cent.
    out.append(header(2, '18', '012'))
    out.append(seg_n(2, 'D62005', 45000, '6106', ['18', '30112026', Z(1000000, 15), '0000450', Z(45000, 15), Z(0, 15),
                                                  Z(0, 15), S(21)]))
    out.append(trailer(2, 3, 45000))
    # 3: a DARJ: the state registration's eight digits without its dots.
    out.append(header(3, '21', '012'))
    out.append(seg_n(3, 'D62006', 30000, '0810', ['12345678', Z(5506, 16), Z(30000, 15), Z(0, 15), Z(0, 15), Z(0, 15),
                                                  '21122026', '122026']))
    out.append(trailer(3, 3, 30000))
    # 4: a boleto with 10 per cent off 200.00: nominal 220.00, discount 20.00.
    out.append(header(4, '31', '040'))
    out.append(line(p(4, 1) + ['J', '0', '00', '341' + '9' + '5' + '9876' + Z(20000, 10) + '1091234567890123456789012',
                               NAME30, '21122026', Z(22000, 15), Z(2000, 15), Z(0, 15), PAY, Z(20000, 15), Z(0, 15),
                               B('D62004', 20), S(20), '09', S(16)], 240))
    out.append(line(p(4, 2) + ['J', ' ', '00', '52', '2', '047381629000192', B('PRAXO DEMONSTRACAO LTDA', 40), '2',
                               '011222333000181', B('PAPELARIA CONCEICAO LTDA', 40), '2', Z(0, 15), S(40), S(53)], 240))
    out.append(trailer(4, 4, 20000))
    # 5: a TED to a savings account at another bank: clearing 018, purpose and "PP".
    out.append(header(5, '41', '045'))
    out.append(seg_a(5, '018', 'D62002', 100000, S(2), '00020', 'PP'))
    out.append(seg_b(5, 100000))
    out.append(trailer(5, 4, 100000))
    # 6: a PIX by QR code: A, B, J of zeros, J-52 with the code and the key.
    info, key, qr = '1122233300018160746948CC', '+5511999998888', 'QRCODE-PIX-0001'
    out.append(header(6, '47', '045'))
    out.append(seg_a(6, '009', 'D62003', 1000, S(2), S(5), S(2), info))
    out.append(line(p(6, 2) + ['B', '04 ', '2', '11222333000181', B(qr, 30), B(info, 65), B(key, 99), S(14)], 240))
    out.append(line(p(6, 3) + ['J', '0', '00', Z(0, 44), NAME30, '21122026', Z(1000, 15), Z(0, 15), Z(0, 15), PAY,
                               Z(1000, 15), Z(0, 15), B('D62003', 20), S(20), '09', S(16)], 240))
    out.append(line(p(6, 4) + ['J', ' ', '01', '52', '2', Z(0, 15), S(40), '2', '011222333000181',
                               B('PAPELARIA CONCEICAO LTDA', 40), B(qr, 79), B(key, 30)], 240))
    out.append(trailer(6, 6, 1000))

    out.append(line(['237', '9999', '9', S(9), Z(6, 6), Z(len(out) + 1, 6), '000000', S(205)], 240))
    return out

# ---------------------------------------------------------------- Banco Real
def real():
    company = ['2', '47381629000192', B('0123' + '0060002' + 'PG', 20), '00123', '4', '000000060002', '5', 'X', RAZAO30]
    out = [line(['356', '0000', '0', S(9)] + company + [B('ABN AMRO REAL S.A.', 30), S(10), '1', TODAY_DMY, NOW, '000102',
                                                       '040', '00000', S(69)], 240)]

    def header(lote, mod, version):
        return line(['356', Z(lote, 4), '1', 'C', '20', mod, version, ' '] + company +
                    [S(40), B('AVENIDA PAULISTA 1000', 30), S(20), B('SAO PAULO', 20), '01310', '100', 'SP', S(18)], 240)

    def p(lote, seq): return ['356', Z(lote, 4), '3', Z(seq, 5)]

    def trailer(lote, count, total):
        return line(['356', Z(lote, 4), '5', S(9), Z(count, 6), Z(total, 18), Z(0, 18), '000000', S(175)], 240)

    # 1: a credit net of its expense: 1,000.00 − 10.00; the payee's digit "64" at 42-43.
    out.append(header(1, '01', '030'))
    out.append(line(p(1, 1) + ['A', '0', '00', '018', '341', '04321', '0', '000000098765', '6', '4', NAME30, B('62001', 20),
                               '21122026', 'BRL', Z(0, 15), Z(99000, 15), S(20), Z(0, 8), Z(0, 15), S(52), '0', S(10)], 240))
    out.append(line(p(1, 2) + ['B', S(3), '2', '11222333000181', B('RUA DAS FLORES, 120', 30), S(20), B('CENTRO', 15),
                               B('CAMPINAS', 20), '13010', '050', 'SP', Z(0, 8), Z(0, 15), Z(0, 15), Z(0, 15), Z(0, 15),
                               Z(0, 15), S(15), '0', S(14)], 240))
    out.append(trailer(1, 4, 99000))
    # 2: an FGTS bill: O and its complement W.
    out.append(header(2, '11', '010'))
    out.append(line(p(2, 1) + ['O', '0', '00', '85810000008450000050112345678901234567890123', B('RECEITA FEDERAL', 30),
                               '21122026', PAY, Z(84500, 15), B('62003', 20), S(20), S(78)], 240))
    out.append(line(p(2, 2) + ['W', '1', '1', S(160), '01', B('0181', 6), '01', '47381629000192', '1234567890123456',
                               '123456789', '12', S(13)], 240))
    out.append(trailer(2, 4, 84500))
    # 3: an IPVA: the plate ABC1D23 keeps its digits.
    out.append(header(3, '25', '010'))
    out.append(line(p(3, 1) + ['N', '0', '00', B('62004', 20), S(20), RAZAO30, PAY, Z(30000, 15), B('0001', 6), '01',
                               '47381629000192', '25', '2026', '123456789', 'SP', '35503', '0000123', '1', S(68), S(10)], 240))
    out.append(trailer(3, 3, 30000))
    # 4: a boleto with 10 per cent off 200.00: R 20.00, V 220.00.
    out.append(header(4, '31', '030'))
    out.append(line(p(4, 1) + ['J', '0', '00', '237' + '9' + '5' + '9876' + Z(20000, 10) + '1091234567890123456789012',
                               NAME30, '21122026', Z(22000, 15), Z(2000, 15), Z(0, 15), PAY, Z(20000, 15), Z(0, 15),
                               B('62002', 20), B('000000000000123', 20), S(18)], 240))
    out.append(trailer(4, 3, 20000))  # what segment J pays

    out.append(line(['356', '9999', '9', S(9), Z(4, 6), Z(len(out) + 1, 6), '000000', S(205)], 240))
    return out

# ---------------------------------------------------------------- Santander
def santander():
    agreement = Z('0330123000000123456', 20)
    company = ['2', '47381629000192', agreement, '00123', '4', '000000060002', '5', ' ', RAZAO30]
    out = [line(['033', '0000', '0', S(9)] + company + [B('Banco Santander', 30), S(10), '1', TODAY_DMY, NOW, '000102',
                                                       '060', '00000', S(69)], 240)]

    def header(lote, mod, version):
        return line(['033', Z(lote, 4), '1', 'C', '20', mod, version, ' '] + company +
                    [S(40), B('AVENIDA PAULISTA 1000', 30), '00000', S(15), B('SAO PAULO', 20), '01310', '100', 'SP',
                     S(18)], 240)

    def p(lote, seq): return ['033', Z(lote, 4), '3', Z(seq, 5)]

    def trailer(lote, count, total):
        return line(['033', Z(lote, 4), '5', S(9), Z(count, 6), Z(total, 18), Z(0, 18), '000000', S(165), S(10)], 240)

    def seg_b(lote, seq, document):
        return line(p(lote, seq) + ['B', S(3), '2', '11222333000181', B('RUA DAS FLORES, 120', 30), S(20), B('CENTRO', 15),
                                    B('CAMPINAS', 20), '13010050', 'SP', '21122026', Z(document, 15), Z(0, 15), Z(0, 15),
                                    Z(0, 15), Z(0, 15), '1020', S(11), '0183', '0', S(10)], 240)

    ident = Z('123456', 20)
    # 1: a credit with the title's note.
    out.append(header(1, '01', '031'))
    out.append(line(p(1, 1) + ['A', '0', '00', '018', '341', '04321', ' ', '000000098765', '4', ' ', NAME30, B('62001', 20),
                               PAY, 'BRL', Z(0, 15), Z(100000, 15), Z(0, 20), Z(0, 8), Z(100000, 15),
                               B('PAGAMENTO NF 123', 40), S(12), '0', S(10)], 240))
    out.append(seg_b(1, 2, 100000))
    out.append(trailer(1, 4, 100000))
    # 2: an IPVA: N with the new RENAVAM at 163-174, then B.
    out.append(header(2, '25', '010'))
    out.append(line(p(2, 1) + ['N', '0', '00', B('62004', 20), ident, B('PRAXO DEMONSTRAÇÃO LTDA', 30), PAY, Z(30000, 15),
                               B('0001', 6), '01', '47381629000192', '25', '2026', '123456789', 'SP', '35503', '0000123',
                               '1', '001234567890', S(56), S(10)], 240))
    out.append(seg_b(2, 2, 30000))
    out.append(trailer(2, 4, 30000))
    # 3: a boleto paid three days late: 1,050.00 paid, 1,000.00 the document's value.
    out.append(header(3, '31', '030'))
    out.append(line(p(3, 1) + ['J', '0', '00', '23791987600001050001091234567890123456789012',
                               B('PAPELARIA CONCEIÇÃO LTDA', 30), '21122026', Z(100000, 15), Z(0, 15), Z(0, 15), PAY,
                               Z(105000, 15), Z(100000, 15), B('62002', 20), ident, S(18)], 240))
    out.append(line(p(3, 2) + ['J', ' ', '00', '52', '2', '047381629000192', B('PRAXO DEMONSTRACAO LTDA', 40), '2',
                               '011222333000181', B('PAPELARIA CONCEICAO LTDA', 40), '2', Z(0, 15), S(40), S(53)], 240))
    out.append(trailer(3, 4, 105000))
    # 4: an identified transfer (OCT).
    out.append(header(4, '35', '030'))
    out.append(line(p(4, 1) + ['I', '0', '00', S(15), B('PRAXO DEMONSTRACAO LTDA', 40), B('OCT identificada', 40),
                               Z(50000, 15), PAY, B('62003', 20), ident, '000123456', S(46), S(10)], 240))
    out.append(trailer(4, 3, 50000))

    out.append(line(['033', '9999', '9', S(9), Z(4, 6), Z(len(out) + 1, 6), S(211)], 240))
    return out

# ---------------------------------------------------------------- Unibanco
def unibanco():
    # Control number: (favoured party + value in centavos) x clearing digit, at least 18
    # digits; 18 taken whole, 19 give their first 18.
    def control(dados, cents, tipo):
        r = str((int(dados) + int(cents)) * int(tipo)).rjust(18, '0')
        return r[max(len(r) - 18, 1) - 1:][:18]
    account = ['0123', '062510', '7']           # agency, account, first digit
    today, pay = '181226', '211226'
    out = [line(['0', '1', 'REMESSA', '08', 'CONTAS A PAGAR'] + account +
                [RAZAO30, B('409UNIBANCO', 18), today, S(224), '000001'], 320)]
    def common(comp, fin, net, seq_item, name):  # 51-124 of a kind-2 detail
        return ['4', '0', comp, fin, Z(net, 13), Z(seq_item, 15), today, pay, B(name, 30)]
    PAPELARIA = 'PAPELARIA CONCEICAO LTDA'
    total = 0
    # 01: late title (3 days, fine 20.00, interest 3.00): 1000.00 - 23.00 = 977.00; account
    # with a two-character digit "12"; TED (7); purpose 1.
    net = 97700; total += net
    dados = '0341' + '4321' + '000098765' + '1'
    out.append(line(['2'] + account + [S(17), '050', '0341', '4321', '0000987651'] +
                    common('7', '1', net, 62001, PAPELARIA) +
                    [B('RUA DAS FLORES, 120', 30), B('CAMPINAS', 15), 'SP', '13010', S(20),
                     B('AGENCIA BANCO ITAU S.A.', 20)[:20], '000', B('5501', 15), '14', S(11), Z(0, 11), '01', '0', ' ',
                     control(dados, net, 7), '02', '11222333000181', S(10), '13010', ' ', '0', '2', '000002'], 320))
    # 02: credit at Unibanco, DOC (5), purpose 3 -> "00617".
    net = 50000; total += net
    dados = '0409' + '0123' + Z('55501', 10)
    out.append(line(['2'] + account + [S(20), '0409', '0123', Z('55501', 10)] +
                    common('5', '3', net, 62002, PAPELARIA) +
                    [S(95), B('5502', 15), '14', S(11), Z(0, 11), '01', '0', ' ',
                     control(dados, net, 5), '02', '11222333000181', S(10), '00617', S(2), '2', '000003'], 320))
    # 03: OCT at Unibanco: purpose written "0", the order's number as digits, "77445".
    net = 32000; total += net
    dados = '0409' + '0123' + Z('55501', 10)
    out.append(line(['2'] + account + [S(20), '0409', '0123', Z('55501', 10), '4', '0', '5', '0', Z(net, 13),
                     Z(62003, 15), today, pay, B(PAPELARIA, 30), S(95), Z('00451234', 15), '14', '77445', '211226',
                     Z(0, 11), '01', S(2), control(dados, net, 5), Z(62003, 20), S(13), '2', '000004'], 320))
    # 04: payment order at Unibanco, agency 123, 150.00, DOC: the control number of the
    # published example; CEP 01310-100.
    net = 15000; total += net
    dados = '0409' + '0123' + Z(0, 10)
    assert control(dados, net, 5) == '204506150000075000'
    out.append(line(['2'] + account + [S(17), '100', '0409', '0123', Z(0, 10)] +
                    common('5', '1', net, 62004, 'JOSE DA SILVA') +
                    [B('AV. BRASIL, 45', 30), B('SAO PAULO', 15), 'SP', '01310', S(43), B('5504', 15), '14', S(11),
                     Z(0, 11), '01', S(2), control(dados, net, 5), '01', '52998224725'.rjust(14, '0'), S(18),
                     '000005'], 320))
    # 05: DARF Simples, 450.00 on 10,000.00 of revenue -> 4.5 % -> 00450.
    net = 45000; total += net
    out.append(line(['2'] + account + [S(20), Z(1000000, 13), '00450', '4', '0', '5', '1', Z(net, 13), '2',
                     '47381629000192', today, pay, B('PRAXO DEMONSTRACAO LTDA', 30), '6106', '30112026', Z(net, 13),
                     Z(0, 13), Z(0, 13), S(59), '14', '1', S(10), Z(62005, 11), '01', S(2),
                     control('0' * 18, net, 5), S(34), '000006'], 320))
    # 06: DARF with reference 98765432109876543, 1234.56, clearing 9: a 19-digit result,
    # its first 18 digits; contributor kind 1 -> 2; due date as YYYYMMDD.
    net = 123456; total += net
    assert control('987654321098765430', net, 9) == '888888888988999997'
    out.append(line(['2'] + account + [S(20), '98765432109876543', ' ', '4', '0', '9', '1', Z(net, 13), '2',
                     '47381629000192', today, pay, B('PRAXO DEMONSTRACAO LTDA', 30), '5952', '30112026', Z(net, 13),
                     Z(0, 13), Z(0, 13), S(59), '14', '1', S(2), '20261221', Z(62006, 11), '01', S(2),
                     '888888888988999997', S(34), '000007'], 320))
    # 07: GPS 150.00, DOC: 18 zeros as the favoured party; gross, deductions, additions.
    net = 15000; total += net
    assert control('0' * 18, net, 5) == '000000000000075000'
    out.append(line(['2'] + account + [S(38), '4', '0', '5', '1', Z(net, 13), '1', '47381629000192', today, pay,
                     B('PRAXO DEMONSTRACAO LTDA', 30), '2100', '112026', Z(15000, 13), Z(0, 13), Z(0, 13), S(61),
                     '14', '2', S(10), Z(62007, 11), '01', S(2), '000000000000075000', S(34), '000008'], 320))
    # 30: Unibanco's own bill 780.40 with an expense of 5.00: net 775.40; our number cut
    # to 11; no control number.
    net = 77540; total += net
    out.append(line(['1'] + account * 3 + ['01', S(7), Z(62008, 25), '14', '01', '12345678901', pay,
                     Z(78040, 13), Z(0, 13), Z(0, 13), Z(0, 13), Z(net, 13), Z(500, 13), S(147), '000009'], 320))
    # 31: Itaú bill 1234.56, factor 9999, check digit 7.
    net = 123456; total += net
    dados = '0341' + '0' * 14
    out.append(line(['2'] + account + [S(20), '0341', S(14)] + common('5', '1', net, 62009, PAPELARIA) +
                    ['341', '9', '7', '9999', '0000123456', '1751234567890123456789012', S(28),
                     B('00000000000000012345', 20), S(3), B('5509', 15), '14', S(5), '211226', Z(0, 11), '01', S(2),
                     control(dados, net, 5), '04321', Z('98765', 15), S(14), '000010'], 320))
    out.append(line(['9', '000009', Z(total, 13), '000011', S(288), '000011'], 320))
    return out

write('brasil.rem', cnab_files(True))
write('cnab240.rem', cnab_files(False))
write('pagfor.rem', pagfor())
write('itau.rem', itau())
write('hsbc.rem', hsbc())
write('safra.rem', safra())
write('citibank.rem', citibank())
write('bradesco240.rem', bradesco240())
write('real.rem', real())
write('santander.txt', santander())
write('unibanco.rem', unibanco())

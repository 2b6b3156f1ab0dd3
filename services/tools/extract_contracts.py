#!/usr/bin/env python3
"""Builds services/schema/contracts.json from the contract document (markdown).

Run once by hand when the contract document changes:
    python3 services/tools/extract_contracts.py CONTRACTS.md services/schema/contracts.json
The output is checked in; the build only embeds it. Hand fixes live in FIXES below.
"""
import json, re, sys

PRIMS = {"string", "int", "long", "short", "unsignedByte", "double", "float", "boolean",
         "dateTime", "decimal", "duration", "base64Binary", "anyType"}
FLAG_BITS = {"optional": 0x001, "unbounded": 0x002, "nillable": 0x004, "unqualified": 0x008,
             "attribute": 0x010, "text": 0x020, "any": 0x040, "ref": 0x080, "qualified": 0x100}
MOD_LETTERS = {"C": "WSCargas", "N": "WSNFe", "T": "WSCTe", "M": "WSMDFe"}
# namespace roles: "dc:" + suffix -> data-contract base + suffix; others are fixed tokens
SIVIRA, PAMCARD = "sivira", "pamcard"

def split_top(text, sep):
    out, depth, cur = [], 0, ""
    i = 0
    while i < len(text):
        c = text[i]
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        if depth == 0 and text.startswith(sep, i):
            out.append(cur); cur = ""; i += len(sep); continue
        cur += c; i += 1
    out.append(cur)
    return [s.strip() for s in out if s.strip()]

def ns_of(word):
    word = word.strip().strip("`")
    if word.startswith("."):
        word = "Dominio.ObjetosDeValor" + word
    if word.startswith("urn:"):
        return word
    return "dc:" + word

class Spec:
    def __init__(self, lines):
        self.lines = lines
        self.types = {}       # key "ns|name" -> dict
        self.order = []       # keys in document order
        self.part_of = {}     # key -> part
        self.enum_mods = {}   # key -> [modules]
        self.explicit_mods = {}

    def add(self, t, part):
        key = t["ns"] + "|" + t["name"]
        if key in self.types:
            # the document lists some twins of arrays and the double ReturnDataset
            self.types[key]["dup"] = self.types[key].get("dup", 0) + 1
            return
        self.types[key] = t
        self.order.append(key)
        self.part_of[key] = part

def parse_ref(text, cur_ns, part):
    """'`X` (15.120, namespace `N`)' -> (name, nsHint, partHint)"""
    m = re.match(r"`(\w+)`\s*(?:\(([^)]*)\))?", text)
    name, paren = m.group(1), m.group(2) or ""
    ns_hint = None; part_hint = None
    mm = re.search(r"namespace `([^`]+)`", paren)
    if mm:
        ns_hint = ns_of(mm.group(1))
    mm = re.search(r"(\d+\.\d+)", paren)
    if mm:
        part_hint = mm.group(1)
    if "arrays namespace" in paren:
        ns_hint = "arrays"
    if "message namespace" in paren:
        ns_hint = "message"
    mm = re.search(r"`(\.[^`]+|Dominio[^`]*|SGT[^`]*)`", paren)
    if mm:
        ns_hint = ns_of(mm.group(1))
    return name, ns_hint, part_hint, m.end()

def split_flags(rest):
    """'type [optional, nillable, item "X"]' -> ('type', flags, 'X')"""
    flags, item = 0, None
    fm = re.search(r"\[([^\]]*)\]\s*$", rest)
    if fm:
        for w in split_top(fm.group(1), ","):
            w = w.strip()
            if w.startswith("item "):
                item = w[5:].strip().strip('"')
            else:
                flags |= FLAG_BITS[w]
        rest = rest[:fm.start()].strip()
    return rest, flags, item

def parse_field(text, cur_ns, part):
    m = re.match(r"`(\w+)` (.*)$", text)
    fname, rest = m.group(1), m.group(2)
    rest, flags, item = split_flags(rest)
    if rest.startswith("`"):
        name, nsh, parth, _ = parse_ref(rest, cur_ns, part)
        typ = {"ref": name, "ns": nsh, "part": parth}
    elif rest.startswith("XML document"):
        typ = {"prim": "xmldoc"}
    else:
        word = rest.split()[0]
        assert word in PRIMS, (text, word)
        typ = {"prim": word}
    f = {"name": fname, "type": typ, "flags": flags}
    if item:
        f["item"] = item
    return f

def parse(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    sp = Spec(lines)
    part = None; ns = None; in_data = False
    ops = {}
    for ln in lines:
        pm = re.match(r"^# Part (15\.\d+)", ln)
        if pm:
            part = pm.group(1); ns = None; in_data = False
            if part == "15.150": ns = SIVIRA
            if part == "15.152": ns = PAMCARD
            continue
        if ln.startswith("# ") and not ln.startswith("# Part 15"):
            part = None
        if part is None or part < "15.102":
            continue
        if ln.startswith("**Data model**"):
            in_data = True; continue
        if ln.startswith("**") and not ln.startswith("**Data model"):
            in_data = False
        m = re.match(r"^Namespace `([^`]+)`", ln)
        if m: ns = ns_of(m.group(1)); continue
        m = re.match(r'^Namespace "([^"]+)"', ln)
        if m: ns = m.group(1); continue
        if "in the serializer's arrays namespace" in ln: ns = "arrays"; continue
        if "in the serializer's message namespace" in ln: ns = "message"; continue
        m = re.match(r"^Array of enumeration values, in the namespace `([^`]+)`", ln)
        if m: ns = ns_of(m.group(1)); continue
        rm = re.match(r"^Registered by (.*)\.$", ln)
        if rm and part >= "15.110":
            sp.pending_reg = rm.group(1)
        if not in_data or ns is None:
            continue
        m = re.match(r"^- `(\w+)`(?: \(([^)]*)\))?: (.*)$", ln)
        if not m:
            continue
        name, paren, body = m.group(1), m.group(2) or "", m.group(3)
        twin = "element twin" in paren
        mods = None
        if re.fullmatch(r"[CNTM]( [CNTM])*", paren.strip()):
            mods = [MOD_LETTERS[c] for c in paren.split()]
        if body.startswith('"'):
            vals = re.findall(r'"([^"]*)"', body)
            t = {"kind": "enum", "ns": ns, "name": name, "values": vals}
        elif body.startswith("sequence of "):
            rest = body[len("sequence of "):]
            if rest.startswith("`"):
                iname, nsh, parth, _ = parse_ref(rest, ns, part)
                item = {"ref": iname, "ns": nsh, "part": parth}
            else:
                item = {"prim": rest.split()[0].rstrip(".,")}
            im = re.search(r'items named "([^"]+)"', body)
            t = {"kind": "array", "ns": ns, "name": name, "item": item,
                 "itemName": im.group(1) if im else None}
        elif body.startswith("a byte sequence"):
            t = {"kind": "scalar", "ns": ns, "name": name, "base": "base64Binary"}
        else:
            fields = [parse_field(f, ns, part) for f in split_top(body, "; ")]
            t = {"kind": "class", "ns": ns, "name": name, "fields": fields}
        t["twin"] = twin
        sp.add(t, part)
        if mods:
            sp.enum_mods[ns + "|" + name] = mods
    return sp

def resolve(sp):
    by_name = {}
    for k in sp.order:
        by_name.setdefault(sp.types[k]["name"], []).append(k)
    def find(name, nsh, parth, cur_ns):
        cands = by_name.get(name, [])
        if nsh:
            k = nsh + "|" + name
            if k in sp.types: return k
            raise KeyError((name, nsh))
        if parth:
            c2 = [k for k in cands if sp.part_of[k] == parth]
            if len(c2) == 1: return c2[0]
            c3 = [k for k in c2 if k.startswith(cur_ns + "|")]
            if len(c3) == 1: return c3[0]
            raise KeyError((name, parth, c2))
        k = cur_ns + "|" + name
        if k in sp.types: return k
        if len(cands) == 1: return cands[0]
        raise KeyError((name, cur_ns, cands))
    sp.find = find
    for k in sp.order:
        t = sp.types[k]
        if t["kind"] == "class":
            for f in t["fields"]:
                ty = f["type"]
                if "ref" in ty:
                    f["type"] = {"key": find(ty["ref"], ty["ns"], ty["part"], t["ns"])}
        if t["kind"] == "array" and "ref" in t["item"]:
            it = t["item"]
            t["item"] = {"key": find(it["ref"], it["ns"], it["part"], t["ns"])}


def stats(sp):
    from collections import Counter
    c = Counter((sp.types[k]["kind"], sp.types[k]["twin"]) for k in sp.order)
    return c

IFACE_PARTS = {"15.103": ("ICargas", "WSCargas"), "15.104": ("INFe", "WSNFe"),
               "15.105": ("ICTe", "WSCTe"), "15.106": ("IMDFe", "WSMDFe")}

def parse_ops(sp):
    """Operations of the four freight-platform interfaces, in slot order."""
    ifaces = {}
    part = None
    cur = None
    for ln in sp.lines:
        pm = re.match(r"^# Part (15\.\d+)", ln)
        if pm:
            part = pm.group(1); cur = None
            continue
        if part not in IFACE_PARTS:
            continue
        m = re.match(r"^Interface registration of `(\w+)` \(identifier (\{[^}]+\})\)", ln)
        if m:
            ifaces.setdefault(m.group(1), {"name": m.group(1), "guid": m.group(2), "ops": []})
            continue
        if ln.startswith("`IMDFe`, in slot order"): cur = "IMDFe"; continue
        if ln.startswith("`InvoiceCareServicesSoap`, in slot order"): cur = "InvoiceCareServicesSoap"; continue
        if ln.startswith("The operations in slot order") or ln.startswith("The operations in the order"):
            cur = IFACE_PARTS[part][0]; continue
        m = re.match(r"^\| (\d+) \| `(\w+)` \| (.*) \| (.*) \|$", ln)
        if m and cur:
            slot, op, params, result = m.groups()
            plist = []
            if params.strip() != "none":
                for p in split_top(params, "; "):
                    pm2 = re.match(r"`(\w+)` (.*)$", p)
                    pname, rest = pm2.group(1), pm2.group(2)
                    rest, flags, item = split_flags(rest)
                    if rest.startswith("`"):
                        tname, nsh, parth, _ = parse_ref(rest, None, part)
                        key = sp.find(tname, nsh, parth, "")
                        ptype = {"key": key}
                    else:
                        ptype = {"prim": rest.split()[0]}
                    pd = {"name": pname, "type": ptype, "flags": flags}
                    if item: pd["item"] = item
                    plist.append(pd)
            rname, _, rpart, _ = parse_ref(result, None, part)
            if rpart == "15.140":
                rkey = sp.find(rname, "dc:SGT.WebService", None, "")
            else:
                rkey = None
            ifaces.setdefault(cur, {"name": cur, "ops": []})
            ifaces[cur]["ops"].append({"name": op, "params": plist, "result": rkey, "resultName": rname})
    return ifaces

def closure(sp, roots):
    seen, stack = [], list(roots)
    while stack:
        k = stack.pop()
        if k in seen or k is None: continue
        seen.append(k)
        t = sp.types[k]
        if t["kind"] == "class":
            for f in t["fields"]:
                if "key" in f["type"]: stack.append(f["type"]["key"])
        if t["kind"] == "array" and "key" in t["item"]:
            stack.append(t["item"]["key"])
    return seen


def small_param_list(text, part, ns):
    out = []
    if text.strip() == "none":
        return out
    for p in split_top(text, ", "):
        p = p.strip()
        m = re.match(r"`(\w+)`(?: (`\w+`|\w+))?(?: \((in-out|out)\))?$", p)
        if not m:
            m2 = re.match(r"`(\w+)` and 46 shipment fields", p)
            out.append({"name": m2.group(1), "type": {"prim": "string"}, "flags": 0})
            out.append({"shipment": True})
            continue
        pname, ptype, direction = m.groups()
        if ptype is None:
            ty = {"prim": "string"}
        elif ptype.startswith("`"):
            ty = {"key": ns + "|" + ptype.strip("`")}
        else:
            ty = {"prim": ptype}
        d = {"name": pname, "type": ty, "flags": 0}
        if direction:
            d["dir"] = direction
        out.append(d)
    return out

def small_result(text, ns, sp):
    text = text.strip()
    if text in ("nothing",):
        return None
    m = re.match(r"`(\w+)`", text)
    if m:
        k = ns + "|" + m.group(1)
        return {"key": k}
    return {"prim": text.split()[0]}

def parse_small(sp):
    """Interfaces of the route-monitoring, postal-code, document-download and the four small services."""
    part = None
    sivira_ops = []; cep = {"IVXRCep": [], "IVXR": []}; shared = []; p152 = {}
    shipment = []
    section = None
    for ln in sp.lines:
        pm = re.match(r"^# Part (15\.\d+)", ln)
        if pm:
            part = pm.group(1); section = None; continue
        if part == "15.150":
            if ln.startswith("Operations of `SiviraFullWebServiceSoap`"): section = "soap"; continue
            m = re.match(r"^Operations of `SiviraFullWebServiceHttpGet`.*in this order: (.*?)\. Each", ln)
            if m:
                http_names = re.findall(r"`(\w+)`", m.group(1))
            m = re.match(r"^\| `(\w+)` \| (.*) \| (.*) \|$", ln)
            if m and section == "soap":
                sivira_ops.append({"name": m.group(1), "params": small_param_list(m.group(2), part, SIVIRA),
                                   "result": small_result(m.group(3), SIVIRA, sp)})
        if part == "15.151":
            if ln.startswith("The seven shared operations"): section = "shared"; continue
            if ln.startswith("Then the own operations"): section = "own"; continue
            m = re.match(r"^\| `(\w+)` \| (.*) \| (.*) \|$", ln)
            if m and section == "shared":
                shared.append({"name": m.group(1), "params": small_param_list(m.group(2), part, None),
                               "result": None if m.group(3).strip() == "nothing" else {"prim": m.group(3).strip()}})
            m = re.match(r"^\| `(\w+)` \| `(\w+)` \| (.*) \| (.*) \|$", ln)
            if m and section == "own":
                ns = "urn:ActionWebService" if m.group(1) == "IVXRCep" else "urn:U_VXR"
                cep[m.group(1)].append({"name": m.group(2), "params": small_param_list(m.group(3), part, ns),
                                        "result": small_result(m.group(4), ns, sp)})
        if part == "15.152":
            m = re.match(r"^\| `(\w+)` \| `(\w+)` \| (.*) \| (.*) \|$", ln)
            if m:
                p152.setdefault(m.group(1), []).append(
                    {"name": m.group(2), "params": small_param_list(m.group(3), part, PAMCARD),
                     "result": small_result(m.group(4), PAMCARD, sp)})
            m = re.match(r"^The shipment fields of `averbaATM`, all strings, in this order after `codatm`: (.*)\.$", ln)
            if m:
                shipment = re.findall(r"`(\w+)`", m.group(1))
    for op in p152["ATMWebSvrPortType"]:
        if any(p.get("shipment") for p in op["params"]):
            op["params"] = [p for p in op["params"] if not p.get("shipment")] + \
                [{"name": n, "type": {"prim": "string"}, "flags": 0} for n in shipment]
    by_name = {o["name"]: o for o in sivira_ops}
    def http_op(n):
        o = by_name[n]
        res = o["result"]
        if res and "key" in res:
            res = dict(res, twin=True)
        return {"name": n, "params": [{"name": p["name"], "type": {"prim": "string"}, "flags": 0} for p in o["params"]],
                "result": res}
    return {
        "sivira": sivira_ops, "http": [http_op(n) for n in http_names],
        "shared": shared, "cep": cep, "p152": p152, "shipment": len(shipment)}

MODULE_ORDER = ["WS_CEP", "WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WSCargas", "WSNFe", "WSCTe",
                "WSMDFe", "InvoiceCareServices1", "WS_MDE", "U_RoterizacaoVisilogWS", "WS_PamCard",
                "U_AverbacaoSeguroATM"]
PEN = "dc:Dominio.ObjetosDeValor.Embarcador."
# Class names that the modules are known to use; the rest are allocated by allocate_names.
PINNED = {
    "WSCargas": {(PEN + "Frota|Veiculo"): ("Veiculo4", "Veiculo2"), (PEN + "Pessoas|Empresa"): ("Empresa3", None),
                 (PEN + "Filial|Filial"): ("Filial4", "Filial2"), ("dc:Dominio.Enumeradores|UnidadeMedida"): ("UnidadeMedida2", None)},
    "WSNFe": {(PEN + "Frota|Veiculo"): ("Veiculo2", "Veiculo"), (PEN + "Pessoas|Empresa"): ("Empresa3", None),
              (PEN + "Filial|Filial"): ("Filial2", "Filial")},
    "WSCTe": {(PEN + "Frota|Veiculo"): ("Veiculo2", "Veiculo"), (PEN + "Pessoas|Empresa"): ("Empresa2", None),
              ("dc:Dominio.Enumeradores|UnidadeMedida"): ("UnidadeMedida2", None)},
    "WSMDFe": {(PEN + "Frota|Veiculo"): ("Veiculo2", "Veiculo"), (PEN + "Pessoas|Empresa"): ("Empresa4", "Empresa2")},
}

def allocate_names(sp, module, keys, numbered_type_classes):
    pins = PINNED.get(module, {})
    used = set()
    for a, b in pins.values():
        used.add(a.lower())
        if b: used.add(b.lower())
    def take(base, start):
        n = start
        while True:
            cand = base if n == 1 else base + str(n)
            if cand.lower() not in used:
                used.add(cand.lower()); return cand
            n += 1
    regs = []
    for k in keys:
        t = sp.types[k]
        pin = pins.get(k, (None, None))
        if t["kind"] == "class":
            if numbered_type_classes and t["twin"]:
                cls = pin[0] or take(t["name"], 2)
            else:
                cls = pin[0] or take(t["name"], 1)
            regs.append({"key": k, "class": cls})
            if t["twin"]:
                regs.append({"key": k, "class": pin[1] or take(t["name"], 1), "twin": True})
        else:
            regs.append({"key": k, "class": pin[0] or take(t["name"], 1)})
            if t["twin"]:
                regs.append({"key": k, "class": take(t["name"], 2), "twin": True})
    return regs

def tempuri_op(op, rflags=0x005):
    params = []
    for p in op["params"]:
        reg = "key" in p["type"] or p["flags"] != 0
        params.append(dict(p, registered=reg))
    return {"name": op["name"], "params": params, "result": {"key": op["result"]} if op["result"] else None,
            "returnName": op["name"] + "Result", "methodFlags": rflags, "returnFlags": 0x004,
            "returnNs": "dc:SGT.WebService", "registerMethod": True}

def build(path):
    sp = parse(path); resolve(sp)
    ifs = parse_ops(sp)
    small = parse_small(sp)
    pos = {k: i for i, k in enumerate(sp.order)}
    modules = []
    freight = [("ICargas", "WSCargas"), ("INFe", "WSNFe"), ("ICTe", "WSCTe"), ("IMDFe", "WSMDFe")]
    def iface(name, ns, enc, action, doc, ops, guid=""):
        return {"name": name, "guid": guid, "ns": ns, "encoding": enc, "action": action or [None, ""],
                "document": doc, "ops": ops}
    def plain_ops(ops):
        return [{"name": o["name"], "params": [dict(p, registered=False) for p in o["params"]],
                 "result": o["result"], "registerMethod": False} for o in ops]
    for mod in MODULE_ORDER:
        m = {"name": mod, "interfaces": [], "types": []}
        if mod in dict((b, a) for a, b in freight):
            iname = dict((b, a) for a, b in freight)[mod]
            i = ifs[iname]
            roots = [p["type"]["key"] for o in i["ops"] for p in o["params"] if "key" in p["type"]] + \
                    [o["result"] for o in i["ops"]]
            keys = sorted(closure(sp, roots), key=lambda k: pos[k])
            m["interfaces"].append(iface(iname, "tempuri", "utf-8", ["tempuri", iname + "/%operationName%"], True,
                                         [tempuri_op(o) for o in i["ops"]], i.get("guid", "")))
            m["types"] = allocate_names(sp, mod, keys, True)
        elif mod == "InvoiceCareServices1":
            i = ifs["InvoiceCareServicesSoap"]
            ops = [{"name": o["name"], "params": [dict(p, registered=False) for p in o["params"]],
                    "result": {"key": "tempuri|" + o["resultName"]}, "registerMethod": False} for o in i["ops"]]
            m["interfaces"].append(iface("InvoiceCareServicesSoap", "tempuri", "utf-8", ["tempuri", "%operationName%"],
                                         True, ops, "{FD8528D2-28B5-6B58-DB7B-2B480F856475}"))
            for n in ("ObterDadosNFeResult", "ObterListagemNFeResult"):
                k = "tempuri|" + n
                sp.types[k] = {"kind": "scalar", "ns": "tempuri", "name": n, "base": "string", "twin": False}
                m["types"].append({"key": k, "class": n})
        elif mod == "WSIntegracaoRavex":
            keys = [k for k in sp.order if sp.types[k]["ns"] == SIVIRA]
            regs = allocate_names(sp, mod, keys, False)
            # the dataset result type is declared once per result that uses it
            i = next(j for j, r in enumerate(regs) if r["key"].endswith("|ReturnDataset"))
            regs.insert(i + 1, {"key": regs[i]["key"], "class": "ReturnDataset2"})
            m["types"] = regs
            m["interfaces"].append(iface("SiviraFullWebServiceSoap", "sivira", "utf-8", ["sivira", "/%operationName%"],
                                         True, plain_ops(small["sivira"])))
            for n in ("SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"):
                m["interfaces"].append(iface(n, "sivira", "utf-8", None, False, plain_ops(small["http"])))
        elif mod in ("WS_CEP", "WS_MDE"):
            ns = "urn:ActionWebService" if mod == "WS_CEP" else "urn:U_VXR"
            iname = "IVXRCep" if mod == "WS_CEP" else "IVXR"
            keys = [k for k in sp.order if sp.types[k]["ns"] == ns]
            m["types"] = allocate_names(sp, mod, keys, False)
            inns = "urn:U_VXR-" + iname
            m["interfaces"].append(iface(iname, inns, "utf-8", [None, inns + "#%operationName%"], False,
                                         plain_ops(small["shared"] + small["cep"][iname])))
        elif mod == "WSIntegracaoSafeTrace":
            m["interfaces"].append(iface("LeitorCarnesWS", "safetrace", "UTF-8", None, True,
                                         plain_ops(small["p152"]["LeitorCarnesWS"])))
        elif mod == "WS_PamCard":
            keys = [k for k in sp.order if sp.types[k]["ns"] == PAMCARD]
            # the array first: the request holds it
            keys.sort(key=lambda k: {"fieldTO": 0, "responseTO": 1, "requestTO": 2}[sp.types[k]["name"]])
            m["types"] = allocate_names(sp, mod, keys, False)
            op = small["p152"]["WSTransacional"][0]
            ops = [{"name": "execute",
                    "params": [{"name": "arg0", "type": {"key": PAMCARD + "|requestTO"}, "flags": 0x008, "registered": True}],
                    "result": {"key": PAMCARD + "|responseTO"}, "returnName": "return", "methodFlags": 0x009,
                    "returnFlags": 0x009, "returnNs": "", "returnItem": "fields", "registerMethod": True}]
            m["interfaces"].append(iface("WSTransacional", "pamcard", "", None, True, ops))
        elif mod == "U_RoterizacaoVisilogWS":
            m["interfaces"].append(iface("VisiLog_Rotas_PRO_WSSoap", "tempuri", "utf-8", ["tempuri", "%operationName%"],
                                         True, plain_ops(small["p152"]["VisiLog_Rotas_PRO_WSSoap"])))
        elif mod == "U_AverbacaoSeguroATM":
            m["interfaces"].append(iface("ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1",
                                         [None, "urn:ATMWebSvr#%operationName%"], False,
                                         plain_ops(small["p152"]["ATMWebSvrPortType"])))
        modules.append(m)
    types = {}
    for k in sp.order + [k for k in sp.types if k not in sp.order]:
        t = dict(sp.types[k]); t.pop("dup", None)
        types[k] = t
    return {"types": types, "modules": modules}

def counts(schema):
    from collections import Counter
    c = Counter()
    for m in schema["modules"]:
        for r in m["types"]:
            t = schema["types"][r["key"]]
            c["types"] += 1
            c["classes" if t["kind"] == "class" else "others"] += 1
            if t["kind"] == "class" and not r.get("twin"):
                c["items"] += sum(1 for f in t["fields"] if "item" in f)
        for i in m["interfaces"]:
            c["interfaces"] += 1
            c["actions"] += 1
            c["options"] += 1 if i["document"] else 0
            for o in i["ops"]:
                if o["registerMethod"]:
                    c["methods"] += 1
                    c["params"] += 1 + sum(1 for p in o["params"] if p["registered"])
        c["ops:" + m["name"]] = sum(len(i["ops"]) for i in m["interfaces"])
    return c

if __name__ == "__main__":
    schema = build(sys.argv[1])
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        json.dump(schema, out, ensure_ascii=False, indent=None, separators=(",", ":"))
    c = counts(schema)
    c["registrations"] = sum(c[k] for k in ("types", "items", "interfaces", "methods", "params", "actions", "options"))
    print(dict(c))

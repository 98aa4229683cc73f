#!/usr/bin/env python3
"""The program as a cashier meets it: started as scripts/run.sh starts it, in a display server of its own, and
driven only by real keyboard and mouse input (xdotool). It logs in as ANA through the login window (shown before
the libraries loaded on first use are), types the May 2024 dates over what the date boxes held, prints the plain
cash report and the FILTRAR COMPROBANTES report with only CB ticked on "Impresora" (no printer here, so each print
becomes a PDF of the data folder and the notice box says which), and checks the PDFs' lines and totals against
the same sums in SQL.

    program_in_x_display.py APP_DIR [--screenshots DIR]   (DIR also gets a copy of each printed PDF)

APP_DIR is the build's program folder (build/dev/app). The program runs on a copy of it, so the build's own
demo files are left alone. Every wait polls with a bound; none is a fixed pause.
"""

import argparse
import decimal
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

# Libraries loaded by their first use rather than with the program (network, ODBC driver manager, spreadsheets, QR
# pictures): none is mapped while the login window waits.
LOADED_ON_FIRST_USE = ("libcurl", "libodbc", "libxlsxwriter", "libqrencode")
# The cipher's library loads on first use too, but the login deciphers the stored passwords right after its window
# has painted: only its absence from the start is checked.
DECIPHERING = ("libcrypto", "libssl")

WAIT_SECONDS = 60
POLL_SECONDS = 0.1

# Places of the controls a person clicks, as fractions of their window's width and height: the windows are laid
# out in twips, so these hold whatever size a twip has on the screen.
LOGIN_CONNECTION = (0.75, 0.33)
LOGIN_USER = (0.36, 0.388)
LOGIN_PASSWORD = (0.36, 0.465)
LOGIN_CONECTAR = (0.382, 0.934)
FECHA_DESDE = (0.2267, 0.1993)
FECHA_HASTA = (0.2267, 0.2324)
FILTRAR_COMPROBANTES = (0.024, 0.511)
CB_CHECK_SQUARE = (0.0248, 0.7115)


class Failure(Exception):
    pass


def poll(what, found, seconds=WAIT_SECONDS):
    """Polls `found` until it gives something, at most `seconds`; fails naming `what` otherwise."""
    deadline = time.monotonic() + seconds
    while True:
        result = found()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"waited {seconds} s for {what}")
        time.sleep(POLL_SECONDS)


class Display:
    """A display server of this test alone, on the first free display number."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.close()
            raise Failure("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        if self.server.poll() is None:
            self.server.terminate()
            self.server.wait(timeout=WAIT_SECONDS)


class Desk:
    """Real input into the display, as a person gives it."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display.name)

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, check=False)
        return done.stdout.strip() if done.returncode == 0 else ""

    def window(self, title):
        """The visible window of that title, once it is there."""
        return poll(f'the window "{title}"',
                    lambda: self.xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}$").split("\n")[0])

    def gone(self, window_id, what):
        poll(f"{what} to close", lambda: window_id not in self.xdotool("search", "--onlyvisible", "--name", ".").split())

    def geometry(self, window_id):
        shell = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", window_id).splitlines())
        return int(shell["X"]), int(shell["Y"]), int(shell["WIDTH"]), int(shell["HEIGHT"])

    def focus(self, window_id):
        self.xdotool("windowfocus", "--sync", window_id)

    def click(self, window_id, place):
        x, y, width, height = self.geometry(window_id)
        self.focus(window_id)
        self.xdotool("mousemove", "--sync", str(x + round(place[0] * width)), str(y + round(place[1] * height)))
        self.xdotool("click", "1")

    def click_at(self, window_id, x, y):
        left, top, _, _ = self.geometry(window_id)
        self.focus(window_id)
        self.xdotool("mousemove", "--sync", str(left + x), str(top + y))
        self.xdotool("click", "1")

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def keys(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def screenshot(self, folder, name):
        if folder:
            subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")], env=self.env,
                           check=False)


def program_copy(app_dir, into):
    """The program folder as an installation holds it: programs, settings, reports and pictures, no demo files."""
    made = ("brenvat-demo.db", "Osmirel.INI", "BASES.TXT", "CMakeFiles", "install-check", "CTestTestfile.cmake",
            "cmake_install.cmake")
    shutil.copytree(app_dir, into, ignore=lambda folder, names: [
        n for n in names if n in made or n.startswith("Impresion-") or n.endswith(".log")])
    return into


def demo_database(path):
    """The demo database with the collation its text columns name: letter case and trailing blanks ignored."""
    database = sqlite3.connect(path)

    def ci_pad(a, b):
        a, b = a.rstrip(" ").casefold(), b.rstrip(" ").casefold()
        return (a > b) - (a < b)

    database.create_collation("CI_PAD", ci_pad)
    return database


def money(value):
    return f"{decimal.Decimal(str(value or 0)).quantize(decimal.Decimal('0.01')):,.2f}"


def totals_line(debe, haber):
    return f"TOTAL GENERAL {money(debe)} {money(haber)} {money(decimal.Decimal(str(debe or 0)) - decimal.Decimal(str(haber or 0)))}"


def pdf_lines(path):
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True).stdout
    return [" ".join(line.split()) for line in text.splitlines()]


DETAIL = re.compile(r"^(\d\d/\d\d/\d{4}) (\S+) (\S+) ")
MAY = "FECHA >= '2024-05-01' AND FECHA < '2024-06-01' AND UNEGOCIO = '   1' AND IDCAJAS = '   1'"


def details(lines):
    """(date, second column, third column) of each entry line, in the order printed, sorted."""
    return sorted(m.groups() for m in map(DETAIL.match, lines) if m)


def day(iso):
    return f"{iso[8:10]}/{iso[5:7]}/{iso[0:4]}"


def ana_sees(where):
    """The entries of payment-method accounts that ANA may see: no proformas, nothing confidential."""
    where = where.replace("FECHA", "A.FECHA").replace("UNEGOCIO", "A.UNEGOCIO").replace("IDCAJAS", "A.IDCAJAS")
    return (" FROM MV_ASIENTOS A INNER JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO WHERE " + where
            + " AND C.MEDIODEPAGO <> '' AND A.CONFIDENCIAL = 0 AND C.CONFIDENCIAL = 0")


def check_plain(lines, database):
    # ANA may not see proformas: her plain report leaves them out.
    joined = ana_sees(MAY + " AND A.TC NOT IN ('CBFP', 'PGFP')")
    entries = sorted((day(r[0]), r[1], r[2]) for r in database.execute(
        "SELECT A.FECHA, A.TC, A.SUCURSAL || A.NUMERO || A.LETRA" + joined))
    sums = database.execute("SELECT SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN A.IMPORTE ELSE 0 END), "
                            "SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN 0 ELSE A.IMPORTE END)" + joined).fetchone()
    expect(any("Fecha: 01/05/2024 - 31/05/2024" in line for line in lines), "the plain report's dates", lines)
    expect(details(lines) == entries, f"the plain report's entries {entries}", lines)
    expect(totals_line(*sums) in lines, totals_line(*sums), lines)


def check_vouchers(lines, database, tc):
    joined = ana_sees(MAY + " AND A.TC = ?")
    entries = sorted((day(r[0]), r[1], r[2]) for r in database.execute(
        "SELECT A.FECHA, A.SUCURSAL || A.NUMERO || A.LETRA, C.MEDIODEPAGO" + joined, (tc,)))
    sums = database.execute("SELECT SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN A.IMPORTE ELSE 0 END), "
                            "SUM(CASE WHEN A.[DEBE-HABER] = 'D' THEN 0 ELSE A.IMPORTE END)" + joined,
                            (tc,)).fetchone()
    groups = {line.split()[1] for line in lines if line.startswith("Comprobante: ")}
    expect(groups == {tc}, f"only {tc} vouchers listed, not {sorted(groups)}", lines)
    expect(any("Comprobantes: No son todos" in line for line in lines), "the voucher filter in the parameters", lines)
    expect(details(lines) == entries, f"the {tc} entries {entries}", lines)
    expect(totals_line(*sums) in lines, totals_line(*sums), lines)


def expect(condition, what, lines):
    if not condition:
        raise Failure(what + "\n" + "\n".join(lines))


def loaded_libraries(pid):
    """The shared libraries mapped into the running process."""
    with open(f"/proc/{pid}/maps") as maps:
        return {os.path.basename(line.split()[-1]) for line in maps if ".so" in line}


def linked_libraries(program):
    """The shared libraries the dynamic loader maps with the program, before it runs."""
    listing = subprocess.run(["ldd", program], check=True, capture_output=True, text=True).stdout
    return {line.split()[0] for line in listing.splitlines() if line.strip()}


def new_print(folder, before):
    found = sorted(set(n for n in os.listdir(folder) if n.startswith("Impresion-") and n.endswith(".pdf")) - before)
    return found[0] if found else None


def printed_on_impresora(desk, main, folder, impresora, shots, name):
    """Clicks "Impresora", waits for the notice box that names the new PDF, closes it with Enter; the PDF."""
    before = set(os.listdir(folder))
    desk.click_at(main, *impresora)
    notice = desk.window("Aviso al operador")
    desk.screenshot(shots, name)
    pdf = poll("the printed PDF", lambda: new_print(folder, before))
    desk.focus(notice)
    desk.keys("Return")
    desk.gone(notice, "the notice box")
    if shots:
        shutil.copy(os.path.join(folder, pdf), os.path.join(shots, name + ".pdf"))
    return os.path.join(folder, pdf)


def run(app_dir, shots):
    missing = [tool for tool in ("Xvfb", "xdotool", "pdftotext") if not shutil.which(tool)]
    if missing:
        raise Failure(f"not installed: {', '.join(missing)} (scripts/packages.txt lists them)")
    work = tempfile.mkdtemp(prefix="brenvat-x-")
    display = None
    program = None
    try:
        app = program_copy(app_dir, os.path.join(work, "app"))
        home = os.path.join(work, "home")
        os.makedirs(home, mode=0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   LC_ALL="C.UTF-8", LANG="C.UTF-8", QT_QPA_PLATFORM="xcb")
        env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        subprocess.run([os.path.join(app, "brenvat-demo-files")], env=env, check=True, capture_output=True)

        linked = sorted(name for name in linked_libraries(os.path.join(app, "brenvat"))
                        if name.startswith(LOADED_ON_FIRST_USE + DECIPHERING))
        if linked:
            raise Failure(f"the program starts with libraries it loads on first use: {linked}")

        display = Display()
        desk = Desk(display)
        env["DISPLAY"] = display.name
        program = subprocess.Popen([os.path.join(app, "brenvat")], cwd=app, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

        login = desk.window("Control de Acceso")
        desk.screenshot(shots, "1-login")
        early = sorted(name for name in loaded_libraries(program.pid) if name.startswith(LOADED_ON_FIRST_USE))
        if early:
            raise Failure(f"the login window waited for libraries it does not use: {early}")
        desk.click(login, LOGIN_CONNECTION)
        desk.click(login, LOGIN_USER)
        desk.type("ANA")
        desk.click(login, LOGIN_PASSWORD)
        desk.type("ana")
        desk.screenshot(shots, "2-login-typed")
        desk.click(login, LOGIN_CONECTAR)

        main = desk.window("Reportes de Caja")
        desk.screenshot(shots, "3-cash-report")
        # A first range typed into the empty boxes, then the May range typed over it: after Ctrl+A in the first
        # box, over the selection Tab makes in the second.
        desk.click(main, FECHA_DESDE)
        desk.type("15/04/2024")
        desk.click(main, FECHA_HASTA)
        desk.type("20/04/2024")
        desk.click(main, FECHA_DESDE)
        desk.keys("ctrl+a")
        desk.type("01/05/2024")
        desk.keys("Tab")
        desk.type("31/05/2024")
        desk.screenshot(shots, "4-dates-typed")

        _, _, width, _ = desk.geometry(main)
        impresora = impresora_place(width)
        database = demo_database(os.path.join(app, "brenvat-demo.db"))
        check_plain(pdf_lines(printed_on_impresora(desk, main, app, impresora, shots, "5-notice-plain")), database)

        # FILTRAR COMPROBANTES ticked, then CB, the voucher list's first entry, by a click on its check square.
        desk.click(main, FILTRAR_COMPROBANTES)
        desk.click(main, CB_CHECK_SQUARE)
        desk.screenshot(shots, "6-only-cb-ticked")
        check_vouchers(pdf_lines(printed_on_impresora(desk, main, app, impresora, shots, "7-notice-vouchers")),
                       database, "CB")
        database.close()
    finally:
        if program and program.poll() is None:
            program.terminate()
            program.wait(timeout=WAIT_SECONDS)
        if display:
            display.close()
        shutil.rmtree(work, ignore_errors=True)


def impresora_place(width):
    """The centre of the toolbar's "Impresora" item, its second: item boxes of 870 twips (ItemBoxWidth), 120
    apart."""
    twip = width / 8235
    return round((870 + 120 + 435) * twip), round(330 * twip)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("app_dir")
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    try:
        run(args.app_dir, args.screenshots)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

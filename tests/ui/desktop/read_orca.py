"""Runs a look-up under the Orca screen reader, with its speech off, and checks what Orca
would have said, from its debug log.

Run inside its own D-Bus session (see read_orca.sh). Orca speaks nothing here: it finds no
speech server, and writes each utterance to its log ("SPEECH OUTPUT: '...'"), which it
writes out when it stops. The road, by keyboard only: a search of
one match, the first supplies of the list below, the lifecycle figures. Prints one line per
failed check; exits 1 when any failed.

Arguments: the program, Orca's debug log, Orca's own preferences directory.
"""
import json
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import read_tree  # noqa: E402
from read_tree import check, failures, key, wait_for  # noqa: E402


def spoken(log):
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            return [line for line in f if "SPEECH OUTPUT:" in line]
    except FileNotFoundError:
        return []


def said(log, text):
    return any(text in line for line in spoken(log))




def speech_off(prefs):
    """Orca's preferences with speech on but no speech server to be found: Orca then logs what
    it would say, and says nothing. (With speech turned off it would not even log it.)"""
    with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
        json.dump({
            "general": {"enableSpeech": True, "speechServerFactory": "no-speech-server",
                        "speechFactoryModules": [], "enableBraille": False},
            "profiles": {"default": {"profile": ["Default", "default"]}},
            "pronunciations": {},
            "keybindings": {},
        }, f)


def description_events(log, source):
    """The descriptions that the events of a description change of `source` carried to Orca,
    as its log shows the object with each: the text up to the states line that follows."""
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return []
    head = "OBJECT EVENT: object:property-change:accessible-description (0, 0, %s)" % source
    found = []
    for block in text.split(head)[1:]:
        start = block.find("description='")
        end = block.find("'\n", start)
        if start >= 0 and end > start:
            found.append(block[start + len("description='"):end])
    return found


def main():
    program, log, prefs = sys.argv[1:4]
    read_tree.screen_reader_on()
    speech_off(prefs)
    orca = subprocess.Popen(["orca", "--disable=braille", "--disable=main-window",
                             "--disable=splash-window", "--user-prefs", prefs,
                             "--debug-file", log],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    proc = None
    try:
        wait_for(lambda: read_tree.app_named("orca"), "Orca on the accessibility bus", 30)
        proc = subprocess.Popen([program])
        app = wait_for(lambda: read_tree.app_named("tessaline"), "program on the accessibility bus")
        wait_for(lambda: read_tree.frames(app, "Tessaline"), "main window")
        # No window manager here: the main window is given the keyboard focus by hand, as a
        # desktop gives it to a new window.
        windows = subprocess.run(["xdotool", "search", "--name", "^Tessaline$"],
                                 capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=True)
        time.sleep(1)
        # Group list, then the model field: type, Search.
        key("Tab")
        subprocess.run(["xdotool", "type", "--delay", "50", "V-21"], check=True)
        key("Tab", "space")
        wait_for(lambda: len(read_tree.frames(app, "Tessaline")) == 2, "detail window")
        time.sleep(1)
        # From the product code two stops back to the list of supplies, and its first entry.
        key("shift+Tab", "shift+Tab", "Down")
        time.sleep(1)
        key("alt+l")
        wait_for(lambda: read_tree.frames(app, "Parts and Support Availability"),
                 "lifecycle window")
        time.sleep(1)
    finally:
        if proc is not None:
            proc.terminate()
            proc.wait(10)
        orca.send_signal(signal.SIGINT)
        try:
            orca.wait(30)
        except subprocess.TimeoutExpired:
            print("Orca did not stop", flush=True)
            orca.kill()
    check(said(log, "Prod Code text. 1 match: Vemra 1") or said(log, "1 match: Vemra 1"),
          "Orca says what the search found")
    # Qt's bridge sends the object, not the text, with a description change, so Orca 43 hands
    # the object to its speech and says nothing: what it received is what is checked.
    supplies = [d for d in description_events(log, "[combo box | Supplies and accessories]")
                if "TN-210K: Toner cartridge, black, 2,500 pages" in d]
    check(len(supplies) > 0, "Orca is told the supplies chosen, where the focus is")
    check(not any("---" in d for d in supplies), "the supplies come without the dashed lines")
    check(said(log, "Product: P-10110"), "Orca says which product the lifecycle figures are for")
    if failures:
        print("Orca said:\n" + "".join(spoken(log)[-40:]))
    print("Orca: %s" % ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

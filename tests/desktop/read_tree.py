"""Reads the program's windows through AT-SPI, as a screen reader does.

Run inside its own D-Bus session (see read_tree.sh): it turns the session's screen reader
flag on, starts the program, drives one look-up with the accessibility interfaces alone and
checks what a reader would speak. Prints one line per failed check; exits 1 when any failed.
"""
import subprocess
import sys
import time

import dbus
import pyatspi

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what, flush=True)


def screen_reader_on():
    bus = dbus.SessionBus()
    status = bus.get_object("org.a11y.Bus", "/org/a11y/bus")
    props = dbus.Interface(status, "org.freedesktop.DBus.Properties")
    props.Set("org.a11y.Status", "IsEnabled", True)
    props.Set("org.a11y.Status", "ScreenReaderEnabled", True)


def wait_for(find, what, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit("FAIL: no " + what)


def app_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def frames(app, title):
    """The program's top-level windows with this title (Qt reads a plain window as a filler)."""
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    return [w for w in windows if w is not None and w.name == title]


def by_role(node, role):
    return [n for n in descendants(node) if n.getRoleName() == role]


def named(node, role, name):
    for n in by_role(node, role):
        if n.name == name:
            return n
    return None


def targets(node, relation_type):
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == relation_type:
            found += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return found


def labelled_by(frame, node):
    """The names of the labels that label `node`, from either side of the relation."""
    names = [label.name for label in targets(node, pyatspi.RELATION_LABELLED_BY)]
    for label in by_role(frame, "label"):
        if node in targets(label, pyatspi.RELATION_LABEL_FOR):
            names.append(label.name)
    return names


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def spoken_tail(text):
    """The padding before a record number or an auxiliary tail; no label of the sample holds
    two spaces running."""
    return "  " in text


def check_fields(frame, fields):
    for role, name, caption in fields:
        node = named(frame, role, name)
        check(node is not None, "%s %r is read by its caption" % (role, name))
        if node is not None and caption is not None:
            labels = labelled_by(frame, node)
            check(caption in labels, "%r is labelled by %r (labelled by %r)" % (name, caption, labels))
    for label in by_role(frame, "label"):
        check(not label.name.endswith(":"), "label %r is read without its colon" % label.name)


def check_list_items(combo, what):
    items = [n.name for n in descendants(combo) if n.getRoleName() in ("list item", "table cell")]
    check(len(items) > 0, "%s has readable items" % what)
    for item in items:
        check(not spoken_tail(item) and len(item) <= 80, "%s item %r is its label only" % (what, item))
    return items


def main():
    program = sys.argv[1]
    screen_reader_on()
    proc = subprocess.Popen([program])
    try:
        app = wait_for(lambda: app_named("tessaline"), "program on the accessibility bus")
        main_window = wait_for(lambda: frames(app, "Tessaline"), "main window")[0]
        check_fields(main_window, [
            ("list", "Group", "Group"),
            ("text", "Model", "Model"),
            ("combo box", "Product Code", "Product Code"),
        ])
        check_list_items(named(main_window, "combo box", "Product Code"), "Product Code")

        search = named(main_window, "text", "Model")
        search.queryEditableText().setTextContents("V-21")
        press(named(main_window, "push button", "Search"))
        detail = wait_for(lambda: [f for f in frames(app, "Tessaline") if f != main_window],
                          "detail window")[0]
        # The brand lists' edit fields take the bare names 50 ms after the record is shown.
        time.sleep(0.5)
        check_fields(detail, [
            ("combo box", "Vemra", "Vemra"),
            ("combo box", "Orsek", "Orsek"),
            ("combo box", "Quindamor", "Quindamor"),
            ("combo box", "Fendry", "Fendry"),
            ("text", "Prod Code", "Prod Code"),
            ("text", "Group", "Group"),
            ("combo box", "Supplies and accessories", None),
        ])
        names = [c.name for c in by_role(detail, "combo box")]
        check(not any(spoken_tail(n) or n.startswith("V-21") for n in names),
              "no combo box is named by its current text: %r" % names)
        aux = named(detail, "combo box", "Supplies and accessories")
        if aux is not None:
            items = check_list_items(aux, "Supplies and accessories")
            check("Vemra Supplies" in items, "the auxiliary list offers 'Vemra Supplies': %r" % items)
        vemra = named(detail, "combo box", "Vemra")
        if vemra is not None:
            check_list_items(vemra, "Vemra")
    finally:
        proc.terminate()
        proc.wait(10)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

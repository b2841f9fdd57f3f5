"""Reads the program's windows through AT-SPI, as a screen reader does.

Run inside its own D-Bus session (see read_tree.sh): it turns the session's screen reader
flag on, starts the program, drives a whole road (the notice of the internal edition, a search
of several matches, one of a single match, its supplies and its lifecycle figures) with the
accessibility interfaces and the keyboard, and checks what a reader would speak. Roles are
compared by their numbers: their names differ between releases of AT-SPI ("push button" is
"button" on newer ones). Prints one line per failed check; exits 1 when any failed.

Arguments: the program, and the edition it runs as ("external" or "internal").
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
    return [n for n in descendants(node) if n.getRole() == role]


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
    for label in by_role(frame, pyatspi.ROLE_LABEL):
        if node in targets(label, pyatspi.RELATION_LABEL_FOR):
            names.append(label.name)
    return names


def role_name(role):
    return str(role)


def has_state(node, state):
    return node.getState().contains(state)


def whole_text(node):
    text = node.queryText()
    return text.getText(0, -1)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "100"] + list(keys), check=True)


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
        check(node is not None, "%s %r is read by its caption" % (role_name(role), name))
        if node is not None and caption is not None:
            labels = labelled_by(frame, node)
            check(caption in labels, "%r is labelled by %r (labelled by %r)" % (name, caption, labels))
    for label in by_role(frame, pyatspi.ROLE_LABEL):
        check(not label.name.endswith(":"), "label %r is read without its colon" % label.name)


def check_list_items(combo, what):
    items = [n.name for n in descendants(combo)
             if n.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)]
    check(len(items) > 0, "%s has readable items" % what)
    for item in items:
        check(not spoken_tail(item) and len(item) <= 80, "%s item %r is its label only" % (what, item))
    return items


def wait_checked(test, what, seconds=5):
    """Checks `test` once it holds, or at the end of `seconds`: what a timer or the event
    loop does comes a moment later over the bus."""
    end = time.time() + seconds
    while time.time() < end and not test():
        time.sleep(0.1)
    check(test(), what)


def edit_field(combo):
    """The brand list's own edit field, the combo box's child of the text role."""
    fields = [combo.getChildAtIndex(i) for i in range(combo.childCount)]
    fields = [f for f in fields if f is not None and f.getRole() == pyatspi.ROLE_TEXT]
    return fields[0] if fields else None


def accept_notice(app):
    """The internal edition's notice: focused on its OK button, read in full, then accepted."""
    notice = wait_for(lambda: frames(app, "Notice"), "notice")[0]
    check(any("For Internal Use ONLY!!! Do NOT Distribute." in (n.name or "")
              for n in [notice] + list(descendants(notice))),
          "the notice is read with its text")
    ok = named(notice, pyatspi.ROLE_PUSH_BUTTON, "OK")
    check(ok is not None, "the notice has an OK button")
    if ok is not None:
        wait_checked(lambda: has_state(ok, pyatspi.STATE_FOCUSED), "the notice's OK has the focus")
        press(ok)


def search(main_window, text):
    box = named(main_window, pyatspi.ROLE_TEXT, "Model")
    box.queryEditableText().setTextContents(text)
    press(named(main_window, pyatspi.ROLE_PUSH_BUTTON, "Search"))


def check_matches(detail):
    """A search of several matches: the window says what was found, each brand list whether it
    holds matches, beside its colour, and its checked state goes with it."""
    wait_checked(lambda: detail.description == "4 matches: Vemra 4",
                 "the detail window says what was found: %r" % detail.description)
    for name, matches in (("Vemra", True), ("Orsek", False), ("Quindamor", False),
                          ("Fendry", False)):
        combo = named(detail, pyatspi.ROLE_COMBO_BOX, name)
        if combo is None:
            continue
        want = "green, matches" if matches else "white, no matches"
        check(combo.description == want,
              "%s is described %r: %r" % (name, want, combo.description))
        check(has_state(combo, pyatspi.STATE_CHECKED) == matches,
              "%s is %schecked" % (name, "" if matches else "not "))


def check_one_record(detail, edition):
    """A search of one match: the record's names in the brand lists' edit fields, its supplies
    announced when chosen, without the dashed lines."""
    wait_checked(lambda: detail.description == "1 match: Vemra 1",
                 "the detail window says it found one match: %r" % detail.description)
    for name, model in (("Vemra", "V-210"), ("Orsek", "OK-2100"), ("Quindamor", "QX 210"),
                        ("Fendry", "FD210")):
        combo = named(detail, pyatspi.ROLE_COMBO_BOX, name)
        field = edit_field(combo) if combo is not None else None
        check(field is not None, "%s's edit field is on the bus" % name)
        if field is not None:
            check(field.name == name, "%s's edit field is named by its caption: %r"
                  % (name, field.name))
            wait_checked(lambda: whole_text(field) == model,
                         "%s's edit field reads %r: %r" % (name, model, whole_text(field)))
    # The supplies list is two stops before the product code, where the focus is.
    prod = named(detail, pyatspi.ROLE_TEXT, "Prod Code")
    wait_checked(lambda: has_state(prod, pyatspi.STATE_FOCUSED), "Prod Code has the focus")
    key("shift+Tab", "shift+Tab", "Down")
    aux = named(detail, pyatspi.ROLE_COMBO_BOX, "Supplies and accessories")
    box = named(detail, pyatspi.ROLE_TEXT, "Supplies or accessories")
    check(box is not None, "the supplies box is on the bus")
    if aux is None or box is None:
        return
    first = "TN-210K: Toner cartridge, black, 2,500 pages"
    wait_checked(lambda: box.description.startswith(first + "\n"),
                 "the supplies box is described by its items: %r" % box.description)
    check("---" not in box.description, "the supplies are read without the dashed lines")
    check(aux.description == box.description,
          "the focused list announces the supplies: %r" % aux.description)
    check(has_state(aux, pyatspi.STATE_FOCUSED), "the focus stays on the list")
    check(not has_state(box, pyatspi.STATE_FOCUSED), "the supplies box does not take the focus")


def check_lifecycle(app, detail):
    press(named(detail, pyatspi.ROLE_PUSH_BUTTON, "Lifecycle"))
    avail = wait_for(lambda: frames(app, "Parts and Support Availability"), "lifecycle window")[0]
    wait_checked(lambda: avail.description == "Product: P-10110",
                 "the lifecycle window names its product: %r" % avail.description)
    back = named(avail, pyatspi.ROLE_PUSH_BUTTON, "Back")
    check(back is not None, "the lifecycle window's Back is on the bus")
    if back is not None:
        wait_checked(lambda: has_state(back, pyatspi.STATE_FOCUSED), "Back has the focus")
        check(back.description == "Product: P-10110",
              "Back names the product: %r" % back.description)


def main():
    program = sys.argv[1]
    edition = sys.argv[2] if len(sys.argv) > 2 else "external"
    screen_reader_on()
    proc = subprocess.Popen([program])
    try:
        app = wait_for(lambda: app_named("tessaline"), "program on the accessibility bus")
        if edition == "internal":
            accept_notice(app)
        main_window = wait_for(lambda: frames(app, "Tessaline"), "main window")[0]
        check_fields(main_window, [
            (pyatspi.ROLE_LIST, "Group", "Group"),
            (pyatspi.ROLE_TEXT, "Model", "Model"),
            (pyatspi.ROLE_COMBO_BOX, "Product Code", "Product Code"),
        ])
        products = named(main_window, pyatspi.ROLE_COMBO_BOX, "Product Code")
        # The internal edition fills its lists once the notice is dismissed.
        wait_for(lambda: any(n.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)
                             for n in descendants(products)), "product entries")
        check_list_items(products, "Product Code")

        def detail_window():
            return wait_for(lambda: [f for f in frames(app, "Tessaline") if f != main_window],
                            "detail window")[0]

        search(main_window, "V-2")
        detail = detail_window()
        check_matches(detail)
        press(named(detail, pyatspi.ROLE_PUSH_BUTTON, "Back"))
        wait_for(lambda: len(frames(app, "Tessaline")) == 1, "detail window closed by Back")

        search(main_window, "V-21")
        detail = detail_window()
        # The brand lists' edit fields take the bare names 50 ms after the record is shown.
        time.sleep(0.5)
        fields = [
            (pyatspi.ROLE_COMBO_BOX, "Vemra", "Vemra"),
            (pyatspi.ROLE_COMBO_BOX, "Orsek", "Orsek"),
            (pyatspi.ROLE_COMBO_BOX, "Quindamor", "Quindamor"),
            (pyatspi.ROLE_COMBO_BOX, "Fendry", "Fendry"),
            (pyatspi.ROLE_TEXT, "Prod Code", "Prod Code"),
            (pyatspi.ROLE_TEXT, "Group", "Group"),
            (pyatspi.ROLE_COMBO_BOX, "Supplies and accessories", None),
        ]
        if edition == "internal":
            fields.append((pyatspi.ROLE_TEXT, "Dev Name", "Dev Name"))
        check_fields(detail, fields)
        names = [c.name for c in by_role(detail, pyatspi.ROLE_COMBO_BOX)]
        check(not any(spoken_tail(n) or n.startswith("V-21") for n in names),
              "no combo box is named by its current text: %r" % names)
        aux = named(detail, pyatspi.ROLE_COMBO_BOX, "Supplies and accessories")
        if aux is not None:
            items = check_list_items(aux, "Supplies and accessories")
            check("Vemra Supplies" in items, "the auxiliary list offers 'Vemra Supplies': %r" % items)
        vemra = named(detail, pyatspi.ROLE_COMBO_BOX, "Vemra")
        if vemra is not None:
            check_list_items(vemra, "Vemra")
        check_one_record(detail, edition)
        check_lifecycle(app, detail)
    finally:
        proc.terminate()
        proc.wait(10)
    print("%s edition: %s" % (edition, "failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

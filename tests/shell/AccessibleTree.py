"""The real main window as a screen reader reads it, over AT-SPI.

Run inside its own X server and session bus (AccessibleTreeUnderXvfb.sh):
starts a window manager and the program, walks the accessible tree, runs
an analysis and a failing one with the keyboard, and checks what a screen
reader finds. Prints each failure and exits with 1 if there was one.
"""

import subprocess
import sys
import time

import pyatspi

CAPTION = "Morbane v 1.0"
HEADINGS = ["Year", "Morbane", "Y=a+bxi", "delta I=Yi-(a+bxi)", "The equation", "Rate of growth", "Conclusions"]
CHART_TITLE = "Comparison of an actual level of morbane with the tendency"
failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def role(node):
    return node.getRoleName()


def wait_for(find, what, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes while it is read
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise SystemExit("FAILED  no " + what + " within " + str(timeout) + " s")


def frames(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == name:
                return window
    return None


def press(key_name):
    keysym = {"Return": 0xFF0D, "Escape": 0xFF1B, "Tab": 0xFF09}[key_name]
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    time.sleep(0.3)


def type_text(text):
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
    time.sleep(0.3)


def named(window, role_name, name):
    return next((n for n in walk(window) if role(n) == role_name and n.name == name), None)


def check_scaled_window(program):
    """At twice the size the window still lies within the 1920x1200 screen,
    which Qt reports in its own scaled pixels."""
    import os
    morbane = subprocess.Popen([program], env=dict(os.environ, QT_SCALE_FACTOR="2"))
    try:
        window = wait_for(lambda: frames(CAPTION), "scaled main window")
        time.sleep(1.5)  # the window manager has framed and placed it
        box = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check(box.x >= 0 and box.y >= 0 and box.x + box.width <= 960 and box.y + box.height <= 600,
              "the scaled window lies within the screen: %d,%d %dx%d" % (box.x, box.y, box.width, box.height))
    finally:
        morbane.terminate()
        morbane.wait(10)


def focus(node):
    node.queryComponent().grabFocus()
    wait_for(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), "focus on " + node.name)


def focused_field(prompt, description):
    """The focused field of an open input box with this name and description."""
    box = frames("Enter")
    if box is None:
        return None
    return next((n for n in walk(box) if role(n) == "text" and n.getState().contains(pyatspi.STATE_FOCUSED)
                 and n.name == prompt and n.description == description), None)


def main():
    program = sys.argv[1]
    subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    morbane = subprocess.Popen([program])
    try:
        window = wait_for(lambda: frames(CAPTION), "main window")
        check(role(window) == "frame", "the main window is a frame (got " + role(window) + ")")

        nodes = list(walk(window))
        memos = [n for n in nodes if role(n) == "text"]
        check([m.name for m in memos] == HEADINGS, "the seven columns are named by their headings: "
              + str([m.name for m in memos]))
        check(memos and memos[0].description == "Here the information on year",
              "a column is described by its hint")
        headers = [n.name for n in nodes if role(n) in ("column header", "table column header")]
        check(headers[:7] == HEADINGS, "the headings are column headers: " + str(headers))
        buttons = [n.name for n in nodes if role(n) == "push button"]
        check(buttons == ["To begin the analysis", "The information"], "the buttons are named: " + str(buttons))
        link = next((n for n in nodes if role(n) == "link"), None)
        check(link is not None and link.name != "", "the link label is a named link")
        if link is not None:
            check(link.getState().contains(pyatspi.STATE_FOCUSABLE), "the link label can take the focus")
            action = link.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            check("Press" in names, "the link label has a press action: " + str(names))
        labels = [n.name for n in nodes if role(n) == "label" and n.getState().contains(pyatspi.STATE_SHOWING)]
        check(all(labels) and len(labels) >= 2, "the credit lines are named labels: " + str(labels))
        chart = named(window, "table", CHART_TITLE)
        check(chart is not None, "the chart is a table named by its title")
        unnamed = [role(n) for n in nodes if role(n) in ("text", "push button", "link", "label", "table",
                                                          "column header", "table column header") and not n.name]
        check(not unnamed, "every control is named; unnamed: " + str(unnamed))

        # A run that accepts every default, with the keyboard alone.
        button = named(window, "push button", "To begin the analysis")
        focus(button)
        press("Return")
        prompts = [("Enter since what year to make the analysis", "")] * 1 + [
            ("Enter on what year to make the analysis", "")] + [
            ("Enter morbane for the next year", "Year %d, %d of 4" % (1999 + k, k + 1)) for k in range(4)]
        for prompt, description in prompts:
            field = wait_for(lambda: focused_field(prompt, description), "box asking " + prompt + " " + description)
            check(field is not None, "a box's field is named by its prompt and described: " + description)
            press("Return")
        wait_for(lambda: chart.queryTable().nRows == 4, "four rows in the chart's table")
        table = chart.queryTable()
        columns = [table.getColumnHeader(c).name for c in range(table.nColumns)]
        check(columns == ["Year", "Actual", "The tendency"], "the chart's columns: " + str(columns))
        row = [table.getAccessibleAt(0, c).name for c in range(table.nColumns)]
        check(row == ["1999", "1999", "1999"], "the chart's first row: " + str(row))
        years = memos[0].queryText()
        text = years.getText(0, years.characterCount)
        check(text.endswith("1999\n2000\n2001\n2002\n"), "a column's text reads as its lines: " + repr(text))
        check(memos[0].getState().contains(pyatspi.STATE_MULTI_LINE)
              and memos[0].getState().contains(pyatspi.STATE_EDITABLE), "a column is editable multi-line text")
        status = next((n for n in walk(window) if role(n) == "status bar" and n.name.startswith("1999")), None)
        check(status is not None and status.name == "1999 to 2002: Morbane tends to increase, The tendency stable.",
              "the end of the run is announced: " + (status.name if status else "nothing"))

        # A run that ends with an error box.
        focus(button)
        press("Return")
        wait_for(lambda: focused_field("Enter since what year to make the analysis", ""), "first box")
        type_text("abc")
        press("Return")
        box = wait_for(lambda: next((w for a in pyatspi.Registry.getDesktop(0) if a for w in a
                                     if w is not None and role(w) in ("dialog", "alert")), None), "error box")
        message = "'abc' is not a valid integer value."
        shown = [n for n in walk(box) if n.name == message and n.getState().contains(pyatspi.STATE_SHOWING)
                 and role(n) == "label"]
        check(bool(shown), "the error box shows its message as text")
        press("Return")
    finally:
        morbane.terminate()
        morbane.wait(10)
    check_scaled_window(program)
    if failures:
        print(str(len(failures)) + " check(s) failed")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

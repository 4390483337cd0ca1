"""Drives the running ostrin-cfg over the AT-SPI bus, as a screen reader does:
checks that the main window's "Data File:" box says it is read-only, opens
Timers from the main window, invokes the "Toggle" action of "Port 2" (id 1110)
and reads the box "Hang Timers #1" (id 1116), which must then show port 2's
value. Controls are found by their ids, which the tool gives every
control as its accessible description.

Usage: AtspiToggle.py PORT1-VALUE PORT2-VALUE
Exit 0 when the box shows port 2's value; 1 otherwise, with the reason.
"""
import sys
import time

import pyatspi

MAIN_TITLE = "Ostrin Configuration Tool"
TIMERS_TITLE = "Ostrin Timers Configuration"
DATA_FILE_NAME = "1108"
TIMERS_BUTTON = "1009"
PORT_2 = "1110"
HANG_TIMER_1 = "1116"
CANCEL_CHANGES = "2"


def fail(reason):
    print("FAIL: " + reason)
    sys.exit(1)


def eventually(find, what, seconds=30.0):
    """The first non-empty result of find() within the time; fails otherwise."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # an element can vanish while it is walked
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what + " within %d s" % seconds)


def windows():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None:
                yield window


def window_named(prefix):
    for window in windows():
        if (window.name or "").startswith(prefix):
            return window
    return None


def control(root, control_id):
    """The descendant of root whose accessible description is the id."""
    return pyatspi.findDescendant(root, lambda element: element.description == control_id)


def invoke(element, action_name):
    actions = element.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action_name not in names:
        fail('"%s" offers %s, not "%s"' % (element.name, names, action_name))
    actions.doAction(names.index(action_name))


def box_text(box):
    text = box.queryText()
    return text.getText(0, text.characterCount)


def main():
    port1_value, port2_value = sys.argv[1], sys.argv[2]
    main_window = eventually(lambda: window_named(MAIN_TITLE), "main window on the AT-SPI bus")
    data_file = eventually(lambda: control(main_window, DATA_FILE_NAME), "Data File box (1108)")
    if not data_file.getState().contains(pyatspi.STATE_READ_ONLY):
        fail('"%s" does not say it is read-only' % data_file.name)
    timers_button = eventually(lambda: control(main_window, TIMERS_BUTTON), "Timers button (1009)")
    eventually(lambda: timers_button.getState().contains(pyatspi.STATE_ENABLED), "enabled Timers button")
    invoke(timers_button, "Press")

    timers = eventually(lambda: window_named(TIMERS_TITLE), "Timers dialog")
    port2 = eventually(lambda: control(timers, PORT_2), "Port 2 selector (1110)")
    box = eventually(lambda: control(timers, HANG_TIMER_1), "Hang Timers #1 box (1116)")
    print('Timers open: "%s" shows %s' % (box.name, box_text(box)))
    if box_text(box) != port1_value:
        fail("the box shows %r before the toggle, not port 1's %r" % (box_text(box), port1_value))

    invoke(port2, "Toggle")
    eventually(lambda: port2.getState().contains(pyatspi.STATE_CHECKED), '"Port 2" checked')
    deadline = time.monotonic() + 5.0
    while box_text(box) != port2_value and time.monotonic() < deadline:
        time.sleep(0.1)
    shown = box_text(box)
    if shown == port1_value:
        fail('"Port 2" is checked but the box still shows port 1\'s value (%s)' % shown)
    if shown != port2_value:
        fail("the box shows %r after the toggle, not port 2's %r" % (shown, port2_value))
    print('after "Toggle" of "%s": "%s" shows %s (port 2)' % (port2.name, box.name, shown))
    invoke(control(timers, CANCEL_CHANGES), "Press")
    return 0


if __name__ == "__main__":
    sys.exit(main())

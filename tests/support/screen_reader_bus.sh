#!/bin/sh
# Runs a test program as it runs beside a screen reader: on an X screen of
# its own, with the session's accessibility bus already up as it starts, so
# that Qt's accessibility is active before its first window is made.
#   screen_reader_bus.sh PROGRAM [ARGUMENTS...]
# Exits 77 (skipped) where the system lacks the X server or the bus.
for tool in dbus-run-session dbus-send xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Manca $tool (pacchetti dbus, xvfb): test non eseguito." >&2
        exit 77
    fi
done
exec dbus-run-session -- sh -c '
    # D-Bus starts the accessibility bus on the first question to it.
    if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null; then
        echo "Il bus di accessibilità non parte (pacchetto at-spi2-core): test non eseguito." >&2
        exit 77
    fi
    exec xvfb-run -a env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"' sh "$@"

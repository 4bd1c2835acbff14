#pragma once

// What a screen reader reaches of a scroll area (the page of every editor,
// a picture's frame): the parts that show now, the viewport and the scroll
// bars that the content needs, each asked for by its place among those
// alone. Qt 6.4's own interface takes any place it is asked for: a screen
// reader that counted a scroll bar just before it hid (a window that grows
// to fill the screen as it opens) made it read past the end of its list and
// ended the program.
namespace ScrollAreaAccessible {
// Once, with the application's other interfaces; more calls change nothing.
void install();
}

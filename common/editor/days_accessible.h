#pragma once

// What a screen reader is told of the days of a month calendar (the date
// picker's MonthCalendar): a table whose cells name their day with its month
// and year. Qt builds the days' table on a model of its own, which gives a
// screen reader only the day's number and takes no other; so the table that
// a screen reader sees is ours, over the same view and model: its cells
// numbered as Qt numbers them in the focus and selection it reports, each
// with the state that the view gives it. The view is known as the item view
// whose parent is a QCalendarWidget, so also while the calendar is being
// made, where Qt asks for it first when a screen reader is listening.
namespace DaysAccessible {
// Once, before the first calendar is made (Qt keeps the table it is first
// given for the view); more calls change nothing.
void install();
}

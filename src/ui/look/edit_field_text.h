#pragma once
// Where an entry list's edit field draws its text.
class QLineEdit;

namespace tessaline {
/// Keeps the text of an editable combo's edit field low enough for the marks above capitals and
/// high enough for descenders, whatever the text; Qt's own centring cuts the ring of "Å".
void PlaceEditFieldText(QLineEdit* edit);
} // namespace tessaline

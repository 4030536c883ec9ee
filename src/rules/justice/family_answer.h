#pragma once
// A wronged family answers the wrong: an accusation before the court when the offending side is strong, private
// revenge when it is weak.
namespace dns {

// id2 wronged id1 (kind type: 16 a killing or harm, 18 a quarrel, 25 a wrong of office). Each side answers through
// its family head (dns::getbigboss), or itself with tid1 / tid2 or a palace rank above 79. Nothing while id1 still
// trusts id2 (loyalty above 30), nor while the two heads are on good terms, coincide, or the wronged head is gone.
void checkfamiapply0(int type, int id1, int id2, bool tid1, bool tid2);

}  // namespace dns

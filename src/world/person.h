#pragma once
// The person record. (Filled in by the person-record work; this stub lets the world holder compile.)
class person {
public:
    int id = -1;
};

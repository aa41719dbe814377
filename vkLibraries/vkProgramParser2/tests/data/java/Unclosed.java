package a;

class Open {
    void f() {
        if (x) {
            y();

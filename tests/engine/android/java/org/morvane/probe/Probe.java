package org.morvane.probe;

/** Overloads, fields and failures for the interop tests. */
public class Probe {
    public static String greeting = "hello";
    public static final int LIMIT = 7;
    public int count;
    public String name;

    public Probe() { this("unnamed"); }
    public Probe(String name) { this.name = name; }

    public static String pick(int value) { return "int"; }
    public static String pick(long value) { return "long"; }
    public static String pick(double value) { return "double"; }
    public static String pick(String value) { return "String"; }
    public static String pick(Probe value) { return "Probe"; }

    public static String echo(String text) { return text; }
    public static int units(String text) { return text.length(); }
    public static boolean isNull(Object value) { return value == null; }
    public static long twice(long value) { return value * 2; }
    public static float half(float value) { return value / 2; }

    public static void fail(String text) { throw new IllegalStateException(text); }

    public int add(int amount) { count += amount; return count; }
    public String describe() { return name + ":" + count; }
    public Probe copy() { Probe other = new Probe(name + "'"); other.count = count; return other; }
    public Probe nothing() { return null; }
}

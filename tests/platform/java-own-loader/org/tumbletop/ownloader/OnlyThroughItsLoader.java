package org.tumbletop.ownloader;

/** Reached only through a class loader of its own, as an app's classes are from a native thread on Android. */
public class OnlyThroughItsLoader {
    public static String greeting = "found through its loader";
}

/*
 * Stock kept per warehouse.
 */
package com.example.shop.inventory;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public final class Inventory<T extends Item> extends AbstractStore implements Comparable<Inventory<T>>, Cloneable {
    private static final int LIMIT = 1 << 10;
    protected Map<String, List<T>> byWarehouse = new HashMap<>();
    private transient int staticData;
    private char open = '{', close = '}';
    private String note = "a } in text; and a { too";

    static {
        System.loadLibrary("stock");
    }

    public Inventory() {
        super();
    }

    public synchronized void add(String warehouse, T item) throws IllegalStateException {
        if (item == null) throw new IllegalArgumentException("item");
        else if (byWarehouse.size() > LIMIT) {
            throw new IllegalStateException();
        }
        List<T> items = byWarehouse.computeIfAbsent(warehouse, k -> new ArrayList<>());
        for (int i = 0; i < items.size(); i++) {
            if (items.get(i).equals(item))
                return;
        }
        items.add(item);
    }

    public int count() {
        int total = 0;
        outer:
        for (List<T> list : byWarehouse.values()) {
            switch (list.size()) {
                case 0:
                    continue outer;
                default :
                    total += list.size() < 3 ? 1 : list.size();
            }
        }
        do total--; while (total > LIMIT);
        try {
            synchronized (this) { ; }
        } catch (RuntimeException e) {
            total = -1;
        } finally {
            total = Math.max(total, 0);
        }
        return total;
    }

    abstract native void flush();

    public int compareTo(Inventory<T> other) {
        return Integer.compare(count(), other.count());
    }

    public static class Entry {
        String name;
    }
}

interface Item {
    String sku();
}
